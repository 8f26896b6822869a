// The two bitmap fonts, indexed by code page 857 byte. Each row is one
// byte, bit 7 the leftmost pixel.
#pragma once

#include <cstdint>

namespace platform {

// The graphics text font: 8 rows of 8 pixels (OutTextXY).
const std::uint8_t* Font8x8Glyph(std::uint8_t ch);
// The console echo font: 16 rows of 8 pixels (ReadField).
const std::uint8_t* Font8x16Glyph(std::uint8_t ch);

}  // namespace platform
