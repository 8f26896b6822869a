#pragma once

#include "platform/display/seam/make_display.h"

// The program in its display (the desktop's window, or the browser's page):
// its standard output as the text screen, the display made and installed,
// the whole life of the program, and its exit code.
int RunOnDisplay(const platform::DisplayOptions& options);
