// SDL asks the desktop's session bus (D-Bus) for the screen saver and for
// input methods. Where there is no session bus, the bus library would try
// to start one for the X display ("autolaunch"): a fork and a search of
// PATH for a helper, which costs the start about 2 ms and, where the helper
// is installed, leaves a bus daemon behind that nobody asked for. There the
// process is told that the session has no bus; where one exists (input
// methods such as IBus need it) nothing changes.
#pragma once

#include "platform/sdl/unix/surroundings.h"

namespace platform::sdl {

// No address in DBUS_SESSION_BUS_ADDRESS (the variable is unset) and no
// socket at $XDG_RUNTIME_DIR/bus, the two places the bus library looks
// before it would start a bus of its own.
bool NoSessionBus(const Surroundings& surroundings);

// Sets DBUS_SESSION_BUS_ADDRESS to "disabled:" for this process where there
// is no session bus; call before SDL starts.
void KeepOffAbsentSessionBus();

}  // namespace platform::sdl
