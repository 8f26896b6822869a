// The program's icon on the window, for the title bar, the task bar and
// the window switcher of an X11 desktop.
#pragma once

#include "platform/sdl/x11/window.h"

namespace platform::sdl {

// Sets _NET_WM_ICON with the icon at 16, 24, 32, 48, 64 and 128 pixels.
void SetX11Icon(const X11Handles& x11);

}  // namespace platform::sdl
