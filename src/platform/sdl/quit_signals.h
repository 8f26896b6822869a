// Sleeping on a window system's socket without missing a quit signal.
//
// SDL turns SIGINT and SIGTERM into a quit event when its queue is next
// pumped. A signal that came after the last look at the queue and before
// the sleep would wait for the next event of the window system; so both are
// held back while the window looks, and let through exactly while it sleeps
// (ppoll), so that one that comes at any moment ends the sleep at once.
// POSIX only: the X11 and Wayland waits use it.
#pragma once

#include <poll.h>
#include <pthread.h>

#include <csignal>

namespace platform::sdl {

class QuitSignalsHeld {
 public:
  QuitSignalsHeld() {
    sigset_t quit_signals;
    sigemptyset(&quit_signals);
    sigaddset(&quit_signals, SIGINT);
    sigaddset(&quit_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &quit_signals, &previous_);
  }
  QuitSignalsHeld(const QuitSignalsHeld&) = delete;
  QuitSignalsHeld& operator=(const QuitSignalsHeld&) = delete;
  ~QuitSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

  // Sleeps until `fd` can be read or a signal comes; true when it can be
  // read (EINTR is a wake-up like any other).
  bool SleepOn(int fd) const {
    sigset_t during = previous_;
    sigdelset(&during, SIGINT);
    sigdelset(&during, SIGTERM);
    pollfd connection{fd, POLLIN, 0};
    return ppoll(&connection, 1, nullptr, &during) > 0;
  }

 private:
  sigset_t previous_;
};

}  // namespace platform::sdl
