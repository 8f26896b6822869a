// The console echo font: 8x16 glyphs by code page 857 byte.
//
// The glyphs are Terminus Font by Dimitar Toshkov Zhekov (SIL Open Font
// License 1.1, fonts/OFL-Terminus.txt), picked per byte by
// tools/generate/make_font8x16.py from the font's Unicode table. Controls, the
// space and the bytes code page 857 leaves unused are blank.
#include <cstdint>

#include "platform/text/fonts.h"

namespace {

constexpr std::uint8_t kFont[256][16] = {
#include "platform/text/font8x16_data.inc"
};

}  // namespace

namespace platform {

const std::uint8_t* Font8x16Glyph(std::uint8_t ch) { return kFont[ch]; }

}  // namespace platform
