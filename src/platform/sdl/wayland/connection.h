// The window's watch over its Wayland connection: the wait for the next
// event, and the connection's loss.
//
// The wait sleeps on the connection's socket itself, with SIGINT and SIGTERM
// held back until the sleep starts (ppoll), as the X11 wait does; so the
// socket is read as soon as anything comes, and keys typed while the program
// waits never pile up in the compositor (which drops a client it cannot
// write to).
//
// A compositor that drops the client, or goes away, leaves libwayland with
// an error; SDL then reports a quit, as for a closed window. The window
// instead tells it as a lost display, once, naming the display and the
// reason.
#pragma once

#include <wayland-client.h>

#include <string>

namespace platform::sdl {

// From now on WaylandConnectionLost() looks at `display`, named `named` in
// the message about its loss; null: at none (a loss already seen stays).
void WatchWaylandConnection(wl_display* display, std::string named);
// Whether the watched connection has failed; says so on standard error the
// first time it sees it.
bool WaylandConnectionLost();

// Memory that belongs to the connection until the process ends (the
// window's proxies and event queue, never destroyed: globals.h) is handed
// here when the window that made it goes, and stays in reach: it is still
// in use, not lost.
void KeepWithTheConnection(void* allocation);

// Returns once SDL's queue may hold an event, a signal came, or the
// connection failed; our own `queue` is dispatched on the way.
void WaitForWaylandEvents(wl_display* display, wl_event_queue* queue);

}  // namespace platform::sdl
