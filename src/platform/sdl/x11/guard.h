// Surviving the loss of the X server. When Xlib's connection breaks it calls
// its I/O error handler and then ends the process with exit(1), wherever
// that happened. The guard's handler instead jumps back out of the SDL call
// that ran into it, to the Guarded() call around it (window_system.h), which
// reports the loss.
// Xlib and SDL are left in the middle of what they were doing, so after a
// loss nothing may call them again.
#pragma once

#include "platform/sdl/window_system.h"
#include "platform/sdl/x11/window.h"

namespace platform::sdl {

// Installs the handler; call once SDL's X11 video driver is up. Writes to a
// dead connection then also fail with an error instead of killing the
// process with SIGPIPE.
void InstallLostConnectionGuard();
// Whether the X connection was lost (ConnectionLost() asks this and the
// Wayland connection).
bool X11ConnectionLost();
// Puts back what was there before (while the connection is still alive).
void RemoveLostConnectionGuard();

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

}  // namespace platform::sdl
