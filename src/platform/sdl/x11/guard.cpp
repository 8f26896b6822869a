/*
 * Swaps Xlib's process-wide error handlers and SIGPIPE's action for ones that only record what
 * went wrong in the variables below, which callers then read through the query functions.
 * Installing must come before watching a window, because the display's exit handler is replaced
 * only while the guard is installed. Removal puts back the saved handlers and forgets the window,
 * unless the connection was lost.
 */
#include "platform/sdl/x11/guard.h"

#include <X11/Xlib.h>

#include <csignal>

#include "platform/sdl/x11/functions.h"

namespace platform::sdl {

namespace {

using IoErrorHandler = XIOErrorHandler;
using SetIoErrorHandler = XIOErrorHandler (*)(XIOErrorHandler);
using SetIoErrorExitHandler = void (*)(::Display*, XIOErrorExitHandler, void*);
using SetErrorHandler = XErrorHandler (*)(XErrorHandler);

// Never cleared: after a loss, settling and removal do nothing for the rest of the process.
volatile std::sig_atomic_t lost = 0;
bool installed = false;
IoErrorHandler previous_handler = nullptr;
XErrorHandler previous_error_handler = nullptr;
::Display* watched_display = nullptr;
unsigned long watched_window = 0;
bool window_destroyed = false;
// Not reset by removal either, so compare two readings: 3 before a request and 4 after the sync
// means an error arrived in between.
unsigned long protocol_errors = 0;
void (*previous_sigpipe)(int) = SIG_DFL;

template <typename Function>
Function FindX11(const char* name) {
  Function function = nullptr;
  FindXFunction(XLibrary::kXlib, name, function);
  return function;
}

int OnProtocolError(::Display* /*display*/, XErrorEvent* error) {
  ++protocol_errors;
  // Drawing requests name a drawable, so a vanished window can show up as BadDrawable too.
  const bool about_window = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (about_window && watched_window != 0 && error->resourceid == watched_window) {
    window_destroyed = true;
  }
  return 0;
}

int OnIoError(::Display* /*display*/) {
  lost = 1;
  return 0;  // then the display's exit handler
}

// In place of the exit: Xlib's calls on the broken connection return at
// once from now on, with nothing done.
void OnIoErrorExit(::Display* /*display*/, void* /*data*/) {}

}  // namespace

bool X11ConnectionLost() { return lost != 0; }

void WatchX11Window(::Display* display, unsigned long window_id) {
  if (installed) {
    if (const auto set_exit = FindX11<SetIoErrorExitHandler>("XSetIOErrorExitHandler")) {
      set_exit(display, OnIoErrorExit, nullptr);
    }
  }
  watched_display = display;
  watched_window = window_id;
  window_destroyed = false;
}

void SettleX11Errors() {
  if (!installed || lost || watched_display == nullptr) return;
  using Sync = int (*)(::Display*, Bool);
  // False keeps the events already queued, which SDL still has to read.
  if (const auto sync = FindX11<Sync>("XSync")) sync(watched_display, False);
}

bool X11WindowDestroyed() { return window_destroyed; }

unsigned long X11ProtocolErrorCount() { return protocol_errors; }

void InstallLostConnectionGuard() {
  // A second pass would save the guard's own handlers as the previous ones.
  if (installed) return;
  const auto set_io_handler = FindX11<SetIoErrorHandler>("XSetIOErrorHandler");
  const auto set_error_handler = FindX11<SetErrorHandler>("XSetErrorHandler");
  // Both are looked up before either is set, so a failed lookup changes nothing.
  if (set_io_handler == nullptr || set_error_handler == nullptr) return;
  previous_handler = set_io_handler(OnIoError);
  previous_error_handler = set_error_handler(OnProtocolError);
  previous_sigpipe = std::signal(SIGPIPE, SIG_IGN);
  installed = true;
}

void RemoveLostConnectionGuard() {
  if (!installed || lost) return;
  if (const auto set_io_handler = FindX11<SetIoErrorHandler>("XSetIOErrorHandler")) {
    set_io_handler(previous_handler);
  }
  if (const auto set_error_handler = FindX11<SetErrorHandler>("XSetErrorHandler")) {
    set_error_handler(previous_error_handler);
  }
  watched_display = nullptr;
  watched_window = 0;
  window_destroyed = false;
  std::signal(SIGPIPE, previous_sigpipe);
  installed = false;
}

}  // namespace platform::sdl
