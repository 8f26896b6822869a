// The display the layers draw on and read keys from: the one the program's
// start installs (the backend's, or a test's in-memory one).
#pragma once

#include "platform/display/seam/display.h"

namespace platform {

// Set once before the program's entry runs.
void InstallDisplay(Display* display);
Display& CurrentDisplay();

}  // namespace platform
