// Waiting for SDL's next event without using any CPU: no polling, no timer.
//
// SDL turns SIGINT and SIGTERM into a quit event when its event queue is
// next pumped, and a signal breaks its wait. But a signal that comes just
// after SDL's last look at the queue and before it goes to sleep would wait
// for the next window event. On X11 the wait therefore sleeps on the X
// connection itself, with both signals held back until the sleep starts
// (ppoll), so one that comes at any moment ends the wait at once. Other
// drivers use SDL's own wait.
#pragma once

#include <SDL.h>

namespace platform::sdl {

class EventWait {
 public:
  // `x11_fd` is the socket of the X connection, or -1 for another driver.
  explicit EventWait(int x11_fd) : x11_fd_(x11_fd) {}

  // Returns once SDL's queue may hold an event (or a signal came).
  void Wait() const;

 private:
  int x11_fd_ = -1;
};

}  // namespace platform::sdl
