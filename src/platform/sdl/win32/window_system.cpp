// The window system on Windows: the desktop is always there and SDL does
// the rest. The picture goes through SDL's window surface, keys come to SDL
// as Windows delivers them, the wait is SDL's own (it sleeps on the
// thread's message queue), and there is no connection to lose: the
// window's native side is the interface's own, which leaves all that to
// SDL.
#include "platform/sdl/window_system.h"

#include "platform/sdl/win32/break_key.h"
#include "platform/sdl/win32/desktop.h"

namespace platform::sdl {

namespace {

class Win32WindowSystem final : public WindowSystem {
 public:
  bool ChooseVideoDrivers(std::string& drivers, std::string& named) override {
    drivers = "windows";
    named = "of this Windows session";
    return true;
  }

  void Start(const char* /*driver*/) override { CatchBreakKey(); }

  FrameSize DesktopFrame(const SDL_Rect& usable) const override { return SystemFrame(usable); }

  std::unique_ptr<NativeWindow> Attach(SDL_Window* window) override {
    SetWindowIcons(window);
    return std::make_unique<NativeWindow>();
  }
};

}  // namespace

WindowSystem& TheWindowSystem() {
  static Win32WindowSystem system;
  return system;
}

}  // namespace platform::sdl
