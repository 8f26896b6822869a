// What the console keeps of its last read, which the program sees only
// through CheckInputStatus.
#pragma once

#include <cstdint>

#include "platform/console/console.h"

namespace testing_support {

// The status of the last read: 0, or the run-time error it caused.
inline std::uint16_t InputStatus() { return platform::Console.status; }

}  // namespace testing_support
