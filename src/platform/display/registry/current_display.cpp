#include "platform/display/registry/current_display.h"

#include <cstdlib>

namespace platform {

namespace {
Display* current = nullptr;
}  // namespace

void InstallDisplay(Display* display) { current = display; }

Display& CurrentDisplay() {
  if (current == nullptr) std::abort();  // a programming error: main() installs one
  return *current;
}

}  // namespace platform
