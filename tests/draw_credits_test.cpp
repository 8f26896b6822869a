// The credits panel: its edges, its four blue lines, the key it waits for.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "draw/panels.h"
#include "platform/console/console.h"
#include "platform/display/memory/memory_display.h"
#include "platform/display/picture/picture.h"
#include "platform/graphics/graphics.h"
#include "platform/text/fonts.h"
#include "support/picture_check.h"
#include "support/run_program.h"

namespace {

using testing_support::PixelAt;

int At(int x, int y) { return PixelAt(platform::Screen(), x, y); }

using Rect = testing_support::Area;

// The byte whose 8x8 glyph is drawn in blue at (x, y), printable ASCII
// first; -1 when the cell holds no glyph of the font.
int ReadCell(int x, int y) {
  std::uint8_t cell[8] = {};
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      if (At(x + column, y + row) == 1) cell[row] |= static_cast<std::uint8_t>(0x80 >> column);
    }
  }
  auto matches = [&cell](int byte) {
    return std::memcmp(platform::Font8x8Glyph(static_cast<std::uint8_t>(byte)), cell, 8) == 0;
  };
  for (int b = 0x20; b < 0x7F; ++b) {
    if (matches(b)) return b;
  }
  for (int b = 0x80; b <= 0xFF; ++b) {
    if (matches(b)) return b;
  }
  return -1;
}

// The text of the line drawn from (x, y) up to the panel's last interior
// column, trailing blanks dropped.
std::string ReadLine(int x, int y) {
  std::string text;
  for (int left = x; left + 7 <= 586; left += 8) {
    const int byte = ReadCell(left, y);
    text.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

class CreditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::OpenTestGraphics(display_);
    display_.Type("x");
    ShowCredits();
  }
  void TearDown() override { CloseGraph(); }

  platform::MemoryDisplay display_;
};

TEST_F(CreditsTest, EdgesFromTheOutsideIn) {
  struct Edge {
    Rect rect;
    int colour;
  };
  const Edge edges[] = {
      {{40, 20, 590, 300}, 8},
      {{41, 21, 589, 299}, 7},
      {{42, 22, 588, 298}, 8},
      {{43, 23, 587, 297}, 0},
  };
  for (const Edge& e : edges) {
    EXPECT_TRUE(testing_support::OutlineIs(platform::Screen(), e.rect, e.colour))
        << "edge at x=" << e.rect.x1;
  }
}

struct Line {
  int x, y;
};
constexpr Line kLines[] = {{80, 80}, {120, 100}, {140, 120}, {170, 180}};

// Dark grey inside, with blue only in the bands of the four lines, from
// each line's point to the last interior column; the rest of the screen is
// still the black of a freshly opened screen.
TEST_F(CreditsTest, InteriorIsDarkGreyWithBlueLines) {
  EXPECT_TRUE(testing_support::PixelsAre(platform::Screen(), testing_support::kWholeScreen,
                                         [](int x, int y) {
                                           if (x < 40 || x > 590 || y < 20 || y > 300)
                                             return 0;  // the black screen
                                           if (x < 44 || x > 586 || y < 24 || y > 296)
                                             return testing_support::kAnyColour;  // edges
                                           for (const Line& l : kLines) {
                                             if (x >= l.x && y >= l.y && y <= l.y + 7)
                                               return At(x, y) == 1 ? 1 : 8;
                                           }
                                           return 8;
                                         }));
}

// The line as its 30 bytes give it, blue on the dark grey interior, and
// nothing after it up to the interior's last column.
TEST_F(CreditsTest, FourthLineAsksForAKeyInCodePage857) {
  // clang-format off
  constexpr std::string_view kLine4 = "Devam i\x87" "in bir tu\x9F" "a bas\x8D" "n\x8D" "z...";
  // clang-format on
  ASSERT_EQ(kLine4.size(), 30u);
  EXPECT_TRUE(testing_support::TextIs(platform::Screen(), 170, 180, kLine4, 1, 8));
  EXPECT_TRUE(testing_support::PixelsAre(platform::Screen(), {410, 180, 586, 187}, 8));
  EXPECT_EQ(ReadLine(170, 180), kLine4);
}

// Lines 1 to 3 are whole glyphs of printable characters that stay inside
// the outline: 60, 58 and 55 characters at most.
TEST_F(CreditsTest, CreditLinesFitAndAreReadable) {
  const int limits[3] = {60, 58, 55};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("line " + std::to_string(k + 1));
    const std::string text = ReadLine(kLines[k].x, kLines[k].y);
    EXPECT_FALSE(text.empty());
    EXPECT_LE(text.size(), static_cast<std::size_t>(limits[k]));
    EXPECT_EQ(text.find('?'), std::string::npos) << "a cell that is no glyph: " << text;
    for (const char c : text) {
      EXPECT_GE(static_cast<std::uint8_t>(c), 0x20) << text;
    }
  }
  // The first line names the program, spelt with its c-cedilla.
  EXPECT_EQ(ReadLine(80, 80).rfind("Satran\x87", 0), 0u);
}

TEST_F(CreditsTest, TheKeyIsTakenAndNotLeftForTheFirstBox) {
  EXPECT_TRUE(display_.script_empty());
  EXPECT_FALSE(KeyPressed());
}

// The panel is on the screen while the program waits; without a key the
// wait does not end.
TEST(CreditsWait, PanelIsDrawnBeforeTheWait) {
  platform::MemoryDisplay display;
  testing_support::OpenTestGraphics(display);
  EXPECT_THROW(ShowCredits(), platform::KeysExhausted);
  EXPECT_EQ(At(40, 20), 8);
  EXPECT_EQ(ReadLine(170, 180).substr(0, 5), "Devam");
  CloseGraph();
}

}  // namespace
