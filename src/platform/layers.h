// The platform's layers as one: the state that the graphics and console
// layers keep between calls, put back as a process starts with it. The
// tests and tools run the program, or draw, many times in one process.
#pragma once

#include "platform/display/memory_display.h"

namespace platform {

// Graphics not open, the console's cursor home and its buffers empty.
void ResetLayers();

// Installs `display` and opens the graphics on it from the layers' start
// state, as the program's start-up does: for tests and tools that draw
// without running the whole program.
void OpenGraphicsInMemory(MemoryDisplay& display);

}  // namespace platform
