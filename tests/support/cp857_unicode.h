// The code page from its bytes' side, for the tests that go through every
// byte (the program itself only turns characters into bytes).
#pragma once

#include <cstdint>

#include "platform/text/cp857_table.h"

namespace testing_support {

// The Unicode character of a CP857 byte (0 for the bytes CP857 leaves unused).
inline char32_t Cp857ToUnicode(std::uint8_t byte) {
  if (byte < 0x80) return byte;
  return platform::kCp857UpperHalf[byte - 0x80u];
}

}  // namespace testing_support
