// The sixteen colours of the standard VGA palette, worked out from the
// colour numbers' four bits (blue 1, green 2, red 4, intensity 8): each of
// red, green and blue is 0xAA when its bit is set, plus 0x55 with the
// intensity bit. The one exception is colour 6, brown, whose green is
// halved to 0x55.
#include <gtest/gtest.h>

#include <array>

#include "platform/display/picture/picture.h"

namespace {

TEST(PaletteTest, TheSixteenStandardColours) {
  for (int index = 0; index < 16; ++index) {
    const int bright = (index & 8) != 0 ? 0x55 : 0;
    auto channel = [&](int bit) { return ((index & bit) != 0 ? 0xAA : 0) + bright; };
    const int red = channel(4);
    const int green = index == 6 ? 0x55 : channel(2);
    const int blue = channel(1);
    const platform::Rgb c = platform::kPalette[static_cast<std::size_t>(index)];
    EXPECT_EQ((std::array<int, 3>{c.r, c.g, c.b}), (std::array<int, 3>{red, green, blue}))
        << "colour " << index;
  }
}

}  // namespace
