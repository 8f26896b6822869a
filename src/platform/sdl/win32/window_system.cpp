// The window system on Windows: the desktop is always there and SDL does
// the rest. The picture goes through SDL's window surface, keys come to SDL
// as Windows delivers them, the wait is SDL's own (it sleeps on the
// thread's message queue), and there is no connection to lose.
#include "platform/sdl/window_system.h"

#include "platform/sdl/win32/break_key.h"
#include "platform/sdl/win32/desktop.h"

namespace platform::sdl {

namespace {

class Win32NativeWindow final : public NativeWindow {
 public:
  Bands* bands() override { return nullptr; }
  void StopBands() override {}
  void Stop() override {}
  void ReleaseKeyBatch() override {}
  bool KeyBacklogEmpty() const override { return true; }
  void Wait() override { SDL_WaitEvent(nullptr); }
};

}  // namespace

bool ChooseVideoDrivers(std::string& drivers, std::string& named) {
  drivers = "windows";
  named = "of this Windows session";
  return true;
}

void PrepareForVideo() {}

void StartWindowSystem(const char* /*driver*/) { CatchBreakKey(); }

void StopWindowSystem() {}

bool GiveUpStandIns() { return false; }

bool ConnectionLost() { return false; }

bool WindowDestroyed() { return false; }

bool GuardedCall(void (*call)(void* f), void* f) {
  call(f);
  return true;
}

FrameSize DesktopFrame(const SDL_Rect& usable) { return SystemFrame(usable); }

std::unique_ptr<NativeWindow> AttachNativeWindow(SDL_Window* window) {
  SetWindowIcons(window);
  return std::make_unique<Win32NativeWindow>();
}

}  // namespace platform::sdl
