#include "platform/sdl/x11/native_window.h"

#include <cstdio>

#include "platform/sdl/x11/bands.h"
#include "platform/sdl/x11/event_wait.h"
#include "platform/sdl/x11/guard.h"
#include "platform/sdl/x11/icon.h"
#include "platform/sdl/x11/key_backlog.h"
#include "platform/sdl/x11/window.h"

namespace platform::sdl {

namespace {

// The fewest bits a pixel of the window may have: 16 colours need 4 levels
// of each channel, and SDL knows no pixel format below 15 bits.
constexpr int kLeastDepth = 15;

class X11NativeWindow final : public NativeWindow {
 public:
  explicit X11NativeWindow(const X11Handles& x11) : wait_(x11.connection_fd) {
    // Fails only for an X server without 32-bit pixels, which then gets
    // SDL's window surface.
    if (x11.display != nullptr) bands_.Start(x11);
    StartKeyBacklog(x11.display);
  }
  ~X11NativeWindow() override { ForgetKeyBacklog(); }

  Bands* bands() override { return bands_.started() ? &bands_ : nullptr; }
  void StopBands() override { bands_.Stop(); }
  void Stop() override {
    bands_.Stop();
    StopKeyBacklog();
  }
  bool Destroyed() const override { return X11WindowDestroyed(); }
  void ReleaseHeld() override { ReleaseKeyBatch(); }
  bool HoldsKeys() const override { return !KeyBacklogEmpty(); }
  void Wait() override { wait_.Wait(); }

 private:
  // The bands the picture is sent in. Never SDL's window surface on X11,
  // which would be an image of the whole window.
  X11Bands bands_;
  EventWait wait_;
};

}  // namespace

std::unique_ptr<NativeWindow> AttachX11Window(SDL_Window* window) {
  const X11Handles x11 = X11HandlesOf(window);
  // The picture's colours are made as pixel values of 16 bits or more.
  // A screen of 8 bits a pixel (a colour map of 256 colours, or colours
  // of 3 bits) would show the window blank: it is refused, so that the
  // graphics are not opened.
  if (const int depth = X11TrueColourDepth(x11); depth < kLeastDepth) {
    std::fprintf(stderr,
                 "satranc: the display has %d bits a pixel; the window needs true colour of %d "
                 "bits or more\n",
                 depth, kLeastDepth);
    return nullptr;
  }
  SetX11LatinTitle(x11, "Satran\xE7");
  SetX11Icon(x11);
  WatchX11Window(x11.display, x11.window);
  return std::make_unique<X11NativeWindow>(x11);
}

}  // namespace platform::sdl
