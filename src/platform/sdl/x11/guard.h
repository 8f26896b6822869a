// Surviving the loss of the X server. When Xlib's connection breaks it calls
// its I/O error handler and then the display's exit handler, which ends the
// process with exit(1), wherever that happened. The guard's handlers mark
// the connection lost and, once the window is watched, return in place of
// the exit (XSetIOErrorExitHandler, libX11 1.7 and later): the Xlib call
// that ran into the loss returns, as does every later one on the broken
// connection, with nothing done, and the WindowSystem::Guarded() call
// around the SDL call (window_system.h) reports the loss. A loss before the
// window is made ends the process as Xlib always did, with exit code 1, the
// code of a display that cannot be opened.
// Xlib and SDL are left with a connection that does nothing, so after a
// loss nothing may call them again.
#pragma once

#include "platform/sdl/x11/window.h"

namespace platform::sdl {

// Installs the handler; call once SDL's X11 video driver is up. Writes to a
// dead connection then also fail with an error instead of killing the
// process with SIGPIPE.
void InstallLostConnectionGuard();
// Whether the X connection was lost (the window system's ConnectionLost()
// asks this and the Wayland connection).
bool X11ConnectionLost();
// Puts back what was there before (while the connection is still alive).
void RemoveLostConnectionGuard();

// Another client may destroy the window (`xdotool windowclose`, say); Xlib
// would then end the process over the first request that names it. Errors
// about the watched window mark it destroyed instead, and other protocol
// errors are ignored: SDL carries on after a failed request.
// Watching the window also takes over the display's exit on a loss.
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
