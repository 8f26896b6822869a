// What Windows adds to the window: the frame around it, and the icons it
// shows for it, both at the monitor's scaling.
#pragma once

#include <SDL.h>

#include "platform/display/placement/window_placement.h"

namespace platform::sdl {

// The frame of a resizable window on the monitor of the usable area.
FrameSize SystemFrame(const SDL_Rect& usable);

// The window's big icon (task bar, Alt+Tab) and small one (title bar) from
// the exe's icon, at the sizes for the window's monitor.
void SetWindowIcons(SDL_Window* window);

}  // namespace platform::sdl
