// The window system on Linux and the other POSIX desktops: X11, reached
// through SDL's window information and the libX11 that SDL has loaded; under
// SDL's Wayland driver the window's own Wayland side (sdl/wayland/).
#include "platform/sdl/window_system.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/sdl/x11/bands.h"
#include "platform/sdl/wayland/egl_stand_in_setup.h"
#include "platform/sdl/wayland/native_window.h"
#include "platform/sdl/unix/compose_setup.h"
#include "platform/sdl/unix/driver_choice.h"
#include "platform/sdl/x11/event_wait.h"
#include "platform/sdl/x11/guard.h"
#include "platform/sdl/x11/icon.h"
#include "platform/sdl/x11/key_backlog.h"
#include "platform/sdl/unix/session_bus.h"
#include "platform/sdl/x11/window.h"

namespace platform::sdl {

namespace {

// The fewest bits a pixel of the window may have: 16 colours need 4 levels
// of each channel, and SDL knows no pixel format below 15 bits.
constexpr int kLeastDepth = 15;

// The Wayland display the environment names, for messages.
std::string wayland_named;
bool on_wayland = false;  // SDL's video runs on its Wayland driver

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
  void ReleaseKeyBatch() override { sdl::ReleaseKeyBatch(); }
  bool KeyBacklogEmpty() const override { return sdl::KeyBacklogEmpty(); }
  void Wait() override { wait_.Wait(); }

 private:
  // The bands the picture is sent in. Never SDL's window surface on X11,
  // which would be an image of the whole window.
  X11Bands bands_;
  EventWait wait_;
};

}  // namespace

bool ChooseVideoDrivers(std::string& drivers, std::string& named) {
  const auto choice = ChooseVideoDrivers(ProcessSurroundings());
  if (!choice) {
    std::fputs("satranc: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", stderr);
    return false;
  }
  drivers = choice->drivers;
  named = choice->named;
  wayland_named = choice->wayland.empty() ? "wayland-0" : choice->wayland;
  return true;
}

void PrepareForVideo() {
  UseOwnComposeTable();
  KeepOffAbsentSessionBus();
  // SDL 2 takes the Wayland app_id from here as its video starts; the
  // window sets it on the toplevel too (wayland/native_window.cpp).
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWaylandAppId, 0);
  // SDL 2.32 takes that name for the X11 class too, where the desktop
  // entry's StartupWMClass says "satranc": the class is said for X11 itself.
  setenv("SDL_VIDEO_X11_WMCLASS", "satranc", 0);
  // The window's sizes in logical pixels, as SDL 2 gives them on Wayland:
  // the picture surface makes its own device pixels of them
  // (wayland/device_size.h). SDL 3 under SDL 2's compatibility layer would
  // otherwise give sizes in pixels of the display's scale, and the picture
  // came out that scale too large, off the window's centre.
  setenv("SDL_VIDEO_WAYLAND_SCALE_TO_DISPLAY", "0", 1);
  // SDL 2's Wayland driver makes an EGL surface for every window.
  UseEglStandIn();
}

void StartWindowSystem(const char* driver) {
  on_wayland = std::strcmp(driver, "wayland") == 0;
  if (std::strcmp(driver, "x11") == 0) InstallLostConnectionGuard();
}

bool GiveUpStandIns() { return GiveUpEglStandIn(); }

bool ConnectionLost() { return X11ConnectionLost() || WaylandDisplayLost(); }

void StopWindowSystem() {
  SettleX11Errors();
  RemoveLostConnectionGuard();
}

bool WindowDestroyed() { return X11WindowDestroyed(); }

// A window manager's frame is known only once it has framed the window,
// and where it puts the frame is its own choice: room for the borders and
// title bar of common ones (8x48 in all), split evenly, so that the
// contents are centred in the usable area, as SDL would centre them on the
// whole screen.
FrameSize DesktopFrame(const SDL_Rect& /*usable*/) { return {4, 24, 4, 24}; }

std::unique_ptr<NativeWindow> AttachNativeWindow(SDL_Window* window) {
  if (on_wayland) return AttachWaylandWindow(window, wayland_named);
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
