// What the window needs of the window system beneath SDL, beyond what SDL
// offers. Each system has its own files for it, with the same names, and
// the build takes the one it builds for: sdl/x11/ on the desktops of Linux
// and the other POSIX systems (X11 itself, and with sdl/wayland/ beside it
// SDL's Wayland driver), sdl/win32/ on Windows.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/display/scaling/frame_scaler.h"
#include "platform/display/picture/picture.h"
#include "platform/display/placement/window_placement.h"

namespace platform::sdl {

// The video drivers of SDL that show a window on the desktops the
// environment offers, as SDL_HINT_VIDEODRIVER takes them ("x11,wayland"),
// and those desktops named for a message. False, when it offers none,
// after saying so on standard error.
bool ChooseVideoDrivers(std::string& drivers, std::string& named);
// Settings of the process that SDL reads as its video starts, made just
// before it does (x11: the compose table and the session bus, which cost
// SDL's start most where they can be spared).
void PrepareForVideo();
// After SDL could not make the window: gives up a stand-in the window
// system put in place of a library of the system's (Wayland: an EGL that
// draws nothing); true when there was one, and the window may be tried
// again.
bool GiveUpStandIns();
// What the window system needs once SDL's video is up on `driver` (SDL's
// name for it), before any window opens; and before SDL quits.
void StartWindowSystem(const char* driver);
void StopWindowSystem();

// Whether the connection to the window system was lost (X11's server went
// away). After a loss nothing may call SDL or the window system again.
bool ConnectionLost();
// Another client destroyed the window; SDL may not destroy it again.
bool WindowDestroyed();

// Runs `f`, which calls SDL. False when the connection was lost, before or
// while it ran; after a loss inside `f`, the rest of it runs against a
// connection that does nothing, so any loop in it must end on
// ConnectionLost().
bool GuardedCall(void (*call)(void* f), void* f);
template <typename F>
bool Guarded(F&& f) {
  return GuardedCall([](void* g) { (*static_cast<std::remove_reference_t<F>*>(g))(); }, &f);
}

// Showing the picture a band of rows at a time, where the window system
// takes it so (x11/bands.h; on Wayland a surface of the window's own,
// wayland/picture_surface.h), instead of through SDL's window surface.
class Bands {
 public:
  // Each palette colour as a pixel of the window.
  virtual const std::array<std::uint32_t, 16>& palette() const = 0;
  // The size in device pixels the picture is drawn at, where the window
  // system knows it better than SDL (Wayland's scale); false: SDL's size
  // of the window in pixels.
  virtual bool TargetSize(int& /*width*/, int& /*height*/) { return false; }
  // Fills the window of `width` x `height` black around `area`.
  virtual void FillAround(int width, int height, const PixelRect& area) = 0;
  // Converts area rows [top, bottom) of the scaler's picture and shows them.
  // False when the band buffer could not be made (memory short): nothing
  // was shown, and the rows must go out another way.
  virtual bool ShowRows(FrameScaler& scaler, const Picture& picture, int top, int bottom) = 0;

 protected:
  ~Bands() = default;
};

// The window's side in the window system. Every call talks to it and
// belongs inside Guarded().
class NativeWindow {
 public:
  virtual ~NativeWindow() = default;

  // The bands the picture is shown in; null where SDL's window surface
  // shows it.
  virtual Bands* bands() = 0;
  // From now on SDL's window surface shows the picture.
  virtual void StopBands() = 0;
  // Gives back what the window system holds for the window, while it is
  // still there; destroying the NativeWindow lets go of the rest without
  // talking to it.
  virtual void Stop() = 0;

  // Keys the window system delivered all at once may be held back and
  // handed to SDL a batch at a time (x11/key_backlog.h): puts the next
  // batch where SDL's next pump finds it.
  virtual void ReleaseKeyBatch() = 0;
  virtual bool KeyBacklogEmpty() const = 0;

  // Returns once SDL's queue may hold an event, or a signal came; uses no
  // CPU meanwhile.
  virtual void Wait() = 0;

  // Before the window shows: where the window system draws in device
  // pixels of another size than SDL's window pixels (Wayland at a desktop
  // scale), sizes the window so that in device pixels it is what the
  // placement (window_placement.h) gives for the usable area in device
  // pixels, `scale` the picture scale asked for; elsewhere nothing.
  virtual void PlaceInDevicePixels(const PixelRect& /*usable*/, const FrameSize& /*frame*/,
                                   int /*scale*/) {}
};

// The frame a resizable window gets on the display whose usable area is
// `usable`, before the window exists (window_placement.h).
FrameSize DesktopFrame(const SDL_Rect& usable);

// Takes over what SDL's `window` needs of the window system, and gives the
// window the program's icon at the sizes the desktop picks from. Null when
// the display cannot show the picture; it has said why on standard error.
std::unique_ptr<NativeWindow> AttachNativeWindow(SDL_Window* window);

}  // namespace platform::sdl
