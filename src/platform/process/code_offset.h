// Where in the executable a code address lies: its offset from the start of
// the module it belongs to, so that the run-time error line names the same
// place on every run whatever address the module was loaded at.
#pragma once

#include <cstdint>

namespace platform {

// The address itself when its module cannot be found.
std::uintptr_t OffsetInModule(const void* address);

}  // namespace platform
