// Making the display the program shows itself in: the window on the
// desktop, the canvas in a browser. The entry asks for it here, so that it
// knows nothing of what stands behind it.
#pragma once

#include <memory>

#include "platform/display/seam/display.h"

namespace platform {

struct DisplayOptions {
  // Start in full screen (F11 and Alt+Enter still switch).
  bool fullscreen = false;
  // The whole-number scale to open at; 0 for the largest that fits. A
  // scale that does not fit is reduced to the largest that does.
  int scale = 0;
};

std::unique_ptr<Display> MakeDisplay(const DisplayOptions& options = {});

}  // namespace platform
