// What the desktop adds to the window: the frame around it, and the icon
// it shows for it in the title bar, the task bar and the window switcher.
// X11 (x11_desktop.cpp) and Windows (win32_desktop.cpp) each have their
// own.
#pragma once

#include <SDL.h>

#include "platform/window_placement.h"

namespace platform::sdl {

// The frame a resizable window gets on the display whose usable area is
// `usable`, before the window exists.
FrameSize DesktopFrame(const SDL_Rect& usable);

// Gives the window the program's icon at the sizes the desktop picks from.
void SetProgramIcon(SDL_Window* window);

}  // namespace platform::sdl
