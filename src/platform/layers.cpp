/*
 * Assigns fresh default-built objects over the two layers' globals, and runs detection and opening
 * of the graphics against the display just installed.
 */
#include "platform/layers.h"

#include <cstdint>

#include "platform/console/console.h"
#include "platform/graphics/graphics.h"

namespace platform {

void ResetLayers() {
  Console = {};
  Graphics = {};
}

void OpenGraphicsInMemory(MemoryDisplay& display) {
  InstallDisplay(&display);
  ResetLayers();
  std::int16_t driver = 0;
  std::int16_t mode = 0;
  DetectGraph(driver, mode);
  InitGraph(driver, mode, "");
}

}  // namespace platform
