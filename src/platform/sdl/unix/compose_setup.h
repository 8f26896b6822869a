// Points Xlib at the program's own compose table (compose_choice.h)
// where the user has made no choice; call before SDL opens the display.
//
// The table lies beside the executable in a build, and in the data folder
// of an installed copy (found from the executable's folder, so that the
// installed tree may be moved).
#pragma once

namespace platform::sdl {

void UseOwnComposeTable();

}  // namespace platform::sdl
