#include "platform/sdl/unix/session_bus.h"

#include <SDL.h>

namespace platform::sdl {

bool NoSessionBus(const Surroundings& surroundings) {
  // Any value, even an empty one, is the user's: it is left alone.
  if (surroundings.variable("DBUS_SESSION_BUS_ADDRESS")) return false;
  const auto runtime_dir = surroundings.variable("XDG_RUNTIME_DIR");
  return !runtime_dir || runtime_dir->empty() || !surroundings.exists(*runtime_dir + "/bus");
}

void KeepOffAbsentSessionBus() {
  // "disabled:" is an address no connection can be made to, so the
  // library fails at once instead of starting a bus.
  if (NoSessionBus(ProcessSurroundings())) SDL_setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace platform::sdl
