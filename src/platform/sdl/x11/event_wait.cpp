#include "platform/sdl/x11/event_wait.h"

#include "platform/sdl/quit_signals.h"
#include "platform/sdl/x11/key_backlog.h"

namespace platform::sdl {

void EventWait::Wait() const {
  if (x11_fd_ < 0) {
    SDL_WaitEvent(nullptr);
    return;
  }
  const QuitSignalsHeld held;
  // Pumping reads everything the X server has sent into SDL's queue and
  // leaves Xlib's own queue empty, so the connection's socket tells when
  // more comes; a signal handled before the mask was set becomes a quit
  // event here. Keys the pump read are held back for the next batch.
  SDL_PumpEvents();
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_FALSE && KeyBacklogEmpty()) {
    held.SleepOn(x11_fd_);
  }
}

}  // namespace platform::sdl
