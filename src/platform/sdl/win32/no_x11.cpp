// Windows has no X server: every X11 part of the window gives its "not
// available" answer, and the window uses SDL's own surface and wait.
#include "platform/sdl/x11/bands.h"
#include "platform/sdl/x11/guard.h"
#include "platform/sdl/x11/key_backlog.h"
#include "platform/sdl/x11/window.h"

namespace platform::sdl {

void InstallLostConnectionGuard() {}
void RemoveLostConnectionGuard() {}
bool ConnectionLost() { return false; }
void WatchX11Window(::Display* /*display*/, unsigned long /*window_id*/) {}
bool X11WindowDestroyed() { return false; }
unsigned long X11ProtocolErrorCount() { return 0; }
void SettleX11Errors() {}

X11Handles X11HandlesOf(SDL_Window* /*window*/) { return {}; }
void SetX11LatinTitle(const X11Handles& /*x11*/, const char* /*latin1*/) {}
int X11TrueColourDepth(const X11Handles& /*x11*/) { return 32; }  // nothing known against it

// Keys come to SDL as Windows delivers them.
bool StartKeyBacklog(::Display* /*display*/) { return false; }
void StopKeyBacklog() {}
void ForgetKeyBacklog() {}
bool KeyBacklogEmpty() { return true; }
void ReleaseKeyBatch() {}

bool X11Bands::Start(const X11Handles& /*x11*/) { return false; }
void X11Bands::Stop() {}
void X11Bands::Forget() {}
void X11Bands::FillAround(int /*width*/, int /*height*/, const PixelRect& /*area*/) {}
bool X11Bands::ShowRows(FrameScaler& /*scaler*/, const Picture& /*picture*/, int /*top*/,
                        int /*bottom*/) {
  return false;
}

}  // namespace platform::sdl
