#include "platform/sdl/x11/event_wait.h"

#include <poll.h>
#include <pthread.h>

#include <csignal>

#include "platform/sdl/x11/key_backlog.h"

namespace platform::sdl {

void EventWait::Wait() const {
  if (x11_fd_ < 0) {
    SDL_WaitEvent(nullptr);
    return;
  }
  sigset_t quit_signals;
  sigset_t previous;
  sigemptyset(&quit_signals);
  sigaddset(&quit_signals, SIGINT);
  sigaddset(&quit_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &quit_signals, &previous);
  // Pumping reads everything the X server has sent into SDL's queue and
  // leaves Xlib's own queue empty, so the connection's socket tells when
  // more comes; a signal handled before the mask was set becomes a quit
  // event here. Keys the pump read are held back for the next batch.
  SDL_PumpEvents();
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_FALSE && KeyBacklogEmpty()) {
    sigset_t during = previous;
    sigdelset(&during, SIGINT);
    sigdelset(&during, SIGTERM);
    pollfd connection{x11_fd_, POLLIN, 0};
    ppoll(&connection, 1, nullptr, &during);  // EINTR is a wake-up like any other
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace platform::sdl
