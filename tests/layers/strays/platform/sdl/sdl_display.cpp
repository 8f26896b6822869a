// The shared window reaching into the X11 folder, which is not built for
// every system.
#include "platform/sdl/x11/guard.h"
