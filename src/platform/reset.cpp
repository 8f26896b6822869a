/*
 * Resets the console and graphics globals by assigning fresh values, and can then open graphics on
 * a given display.
 */
#include "platform/reset.h"

#include <cstdint>

#include "platform/console/console.h"
#include "platform/display/registry/current_display.h"
#include "platform/graphics/graphics.h"

namespace platform {

void ResetPlatform() {
  Console = {};
  Graphics = {};
}

void OpenGraphicsOn(Display& display) {
  InstallDisplay(&display);
  ResetPlatform();
  std::int16_t driver = 0;
  std::int16_t mode = 0;
  // Both go by reference, so InitGraph gets whatever DetectGraph leaves in them.
  DetectGraph(driver, mode);
  InitGraph(driver, mode, "");
}

}  // namespace platform
