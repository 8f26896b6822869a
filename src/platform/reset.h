// The platform's one reset: the state that the graphics and console layers
// keep between calls, put back as a process starts with it. The tests and
// tools run the program, or draw, many times in one process.
#pragma once

#include "platform/display/seam/display.h"

namespace platform {

// Graphics not open, the console's cursor home and its buffers empty.
void ResetPlatform();

// Installs `display` and opens the graphics on it from the start state, as
// the program's start-up does: for tests and tools that draw without
// running the whole program.
void OpenGraphicsOn(Display& display);

}  // namespace platform
