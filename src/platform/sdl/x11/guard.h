// Surviving the loss of the X server. When Xlib's connection breaks it calls
// its I/O error handler and then ends the process with exit(1), wherever
// that happened. The guard's handler instead jumps back out of the SDL call
// that ran into it, to the Guarded() call around it, which reports the loss.
// Xlib and SDL are left in the middle of what they were doing, so after a
// loss nothing may call them again.
#pragma once

#include <csetjmp>

#include "platform/sdl/x11/window.h"

namespace platform::sdl {

// Installs the handler; call once SDL's X11 video driver is up. Writes to a
// dead connection then also fail with an error instead of killing the
// process with SIGPIPE.
void InstallLostConnectionGuard();
// Puts back what was there before (while the connection is still alive).
void RemoveLostConnectionGuard();

bool ConnectionLost();

// Another client may destroy the window (`xdotool windowclose`, say); Xlib
// would then end the process over the first request that names it. Errors
// about the watched window mark it destroyed instead, and other protocol
// errors are ignored: SDL carries on after a failed request.
void WatchX11Window(::Display* display, unsigned long window_id);
bool X11WindowDestroyed();
// How many protocol errors have arrived since the guard was installed, to
// tell whether a request failed (after SettleX11Errors or another sync).
unsigned long X11ProtocolErrorCount();
// Waits until the X server has answered every request sent so far, so that
// their errors reach the guard's handler; SDL puts Xlib's own handler back
// before it closes the connection.
void SettleX11Errors();

// Runs `f`, which calls SDL. False when the connection was lost, before or
// while it ran. `f` must own nothing that needs destroying while it is
// inside SDL: the jump skips the rest of it.
#ifdef _WIN32
// Windows: no X connection, nothing to lose.
template <typename F>
bool Guarded(F&& f) {
  f();
  return true;
}
#else
namespace guard_detail {
extern sigjmp_buf* active_jump;
}  // namespace guard_detail

template <typename F>
bool Guarded(F&& f) {
  if (ConnectionLost()) return false;
  sigjmp_buf here;
  sigjmp_buf* const outer = guard_detail::active_jump;
  if (sigsetjmp(here, 1) != 0) {
    guard_detail::active_jump = outer;
    return false;
  }
  guard_detail::active_jump = &here;
  f();
  guard_detail::active_jump = outer;
  return !ConnectionLost();
}
#endif

}  // namespace platform::sdl
