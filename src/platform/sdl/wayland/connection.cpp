#include "platform/sdl/wayland/connection.h"

#include <SDL.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/sdl/quit_signals.h"

namespace platform::sdl {

namespace {

wl_display* watched = nullptr;
std::string watched_name;
bool told = false;

void TellLoss(int error) {
  if (told) return;
  told = true;
  if (error == EPROTO) {
    const wl_interface* interface = nullptr;
    std::uint32_t id = 0;
    const std::uint32_t code = wl_display_get_protocol_error(watched, &interface, &id);
    std::fprintf(stderr, "satranc: lost the display %s: protocol error %u on %s\n",
                 watched_name.c_str(), code, interface != nullptr ? interface->name : "?");
    return;
  }
  std::fprintf(stderr, "satranc: lost the display %s: %s\n", watched_name.c_str(),
               std::strerror(error));
}

}  // namespace

void KeepWithTheConnection(void* allocation) {
  // Never destroyed, as what it holds is not.
  static auto* const kept = new std::vector<void*>();
  if (allocation != nullptr) kept->push_back(allocation);
}

void WatchWaylandConnection(wl_display* display, std::string named) {
  watched = display;
  if (display == nullptr) return;  // a loss seen stays seen
  watched_name = std::move(named);
  told = false;
}

bool WaylandConnectionLost() {
  if (told) return true;
  if (watched == nullptr) return false;
  const int error = wl_display_get_error(watched);
  if (error == 0) return false;
  TellLoss(error);
  return true;
}

void WaitForWaylandEvents(wl_display* display, wl_event_queue* queue) {
  const QuitSignalsHeld held;
  // SDL's pump reads what has come and dispatches SDL's own queue; a signal
  // handled before the mask was set becomes a quit event here.
  SDL_PumpEvents();
  for (;;) {
    if (wl_display_dispatch_queue_pending(display, queue) < 0) return;
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) return;
    // Another thread may read the connection too (SDL 3's cursor thread
    // does), and then the events it read for SDL's queue wait there
    // without the socket showing anything. Once this thread is one of the
    // connection's readers nobody reads without it, so both queues are
    // looked at as it becomes one: SDL's (the default queue) holding
    // events, SDL's pump takes them; ours, we dispatch them.
    if (wl_display_prepare_read(display) != 0) {
      SDL_PumpEvents();
      continue;
    }
    if (wl_display_prepare_read_queue(display, queue) != 0) {
      wl_display_cancel_read(display);
      continue;
    }
    wl_display_cancel_read(display);  // a reader once, not twice
    // What is not sent cannot be answered; a full socket is written later.
    while (wl_display_flush(display) < 0 && errno == EINTR) {
    }
    if (held.SleepOn(wl_display_get_fd(display))) {
      wl_display_read_events(display);  // for SDL's queue too; its next pump takes them
    } else {
      wl_display_cancel_read(display);  // a signal
    }
    wl_display_dispatch_queue_pending(display, queue);
    return;
  }
}

}  // namespace platform::sdl
