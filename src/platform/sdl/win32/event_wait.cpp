// Windows: SDL's own wait, which sleeps on the thread's message queue.
#include "platform/sdl/x11/event_wait.h"

namespace platform::sdl {

void EventWait::Wait() const { SDL_WaitEvent(nullptr); }

}  // namespace platform::sdl
