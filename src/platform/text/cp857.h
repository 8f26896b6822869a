// Code page 857 (the PC's Turkish code page) and Unicode.
#pragma once

#include <cstdint>

namespace platform {

// The CP857 byte of a Unicode character, or -1 when it has none.
int UnicodeToCp857(char32_t c);
// The Unicode character of a CP857 byte (0 for the bytes CP857 leaves unused).
char32_t Cp857ToUnicode(std::uint8_t byte);

}  // namespace platform
