// What the window needs of the window system beneath SDL, beyond what SDL
// does itself. Each system has its own files for it, with the same names,
// and the build takes the one it builds for: sdl/unix/ on Linux and the
// other POSIX desktops (with sdl/x11/ for X11 itself and sdl/wayland/ for
// SDL's Wayland driver), sdl/win32/ on Windows.
//
// Where SDL does all a system needs, the default here is SDL's own way, so
// a system implements only what it has: Windows the video driver, the
// break key at the start, the desktop frame and the icons; Unix all of it.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/scaling/frame_scaler.h"
#include "platform/display/picture/picture.h"
#include "platform/display/placement/window_placement.h"

namespace platform::sdl {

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
// belongs inside WindowSystem::Guarded(). As it is, it leaves everything
// to SDL: the picture goes through SDL's window surface, keys come to SDL
// as the system delivers them, and the wait is SDL's own.
class NativeWindow {
 public:
  virtual ~NativeWindow() = default;

  // The bands the picture is shown in; null where SDL's window surface
  // shows it.
  virtual Bands* bands() { return nullptr; }
  // From now on SDL's window surface shows the picture.
  virtual void StopBands() {}
  // Gives back what the window system holds for the window, while it is
  // still there; destroying the NativeWindow lets go of the rest without
  // talking to it.
  virtual void Stop() {}
  // Another client destroyed the window; SDL may not destroy it again.
  virtual bool Destroyed() const { return false; }

  // Called before every look at SDL's queue: puts what the window system
  // held back where SDL's next pump finds it (x11/key_backlog.h: the next
  // batch of keys delivered all at once; Wayland: the events of the
  // window's own queue).
  virtual void ReleaseHeld() {}
  // Whether keys are still held back, so that SDL's queue is looked at
  // again at once.
  virtual bool HoldsKeys() const { return false; }

  // Returns once SDL's queue may hold an event, or a signal came; uses no
  // CPU meanwhile.
  virtual void Wait() { SDL_WaitEvent(nullptr); }

  // Before the window shows: where the window system draws in device
  // pixels of another size than SDL's window pixels (Wayland at a desktop
  // scale), sizes the window so that in device pixels it is what the
  // placement (window_placement.h) gives for the usable area in device
  // pixels, `scale` the picture scale asked for; elsewhere nothing.
  virtual void PlaceInDevicePixels(const PixelRect& /*usable*/, const FrameSize& /*frame*/,
                                   int /*scale*/) {}
};

// The window system itself, from before SDL's video starts until after it
// quits.
class WindowSystem {
 public:
  // The video drivers of SDL that show a window on the desktops the
  // environment offers, as SDL_HINT_VIDEODRIVER takes them ("x11,wayland"),
  // and those desktops named for a message. False, when it offers none,
  // after saying so on standard error.
  virtual bool ChooseVideoDrivers(std::string& drivers, std::string& named) = 0;
  // Settings of the process that SDL reads as its video starts, made just
  // before it does (Unix: the compose table and the session bus, which cost
  // SDL's start most where they can be spared).
  virtual void PrepareForVideo() {}
  // What the window system needs once SDL's video is up on `driver` (SDL's
  // name for it), before any window opens; and before SDL quits.
  virtual void Start(const char* driver) = 0;
  virtual void Stop() {}

  // After SDL could not make the window: gives up a stand-in the window
  // system put in place of a library of the system's (Wayland: an EGL that
  // draws nothing); true when there was one, and the window may be tried
  // again.
  virtual bool GiveUpStandIns() { return false; }

  // The frame a resizable window gets on the display whose usable area is
  // `usable`, before the window exists (window_placement.h).
  virtual FrameSize DesktopFrame(const SDL_Rect& usable) const = 0;

  // Takes over what SDL's `window` needs of the window system, and gives the
  // window the program's icon at the sizes the desktop picks from. Null when
  // the display cannot show the picture; it has said why on standard error.
  virtual std::unique_ptr<NativeWindow> Attach(SDL_Window* window) = 0;

  // Whether the connection to the window system was lost (X11's server or
  // the Wayland compositor went away). After a loss nothing may call SDL or
  // the window system again.
  virtual bool ConnectionLost() const { return false; }

  // Runs `f`, which calls SDL. False when the connection was lost, before or
  // while it ran; after a loss inside `f`, the rest of it runs against a
  // connection that does nothing (x11/guard.h), so any loop in it must end
  // on ConnectionLost().
  template <typename F>
  bool Guarded(F&& f) {
    if (ConnectionLost()) return false;
    f();
    return !ConnectionLost();
  }

 protected:
  ~WindowSystem() = default;
};

// The window system of the system the build is for.
WindowSystem& TheWindowSystem();

}  // namespace platform::sdl
