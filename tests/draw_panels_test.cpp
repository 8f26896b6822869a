// The side panel with its ten texts, and the four input boxes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "draw/panels.h"
#include "platform/display/memory/memory_display.h"
#include "platform/display/picture/picture.h"
#include "platform/graphics/graphics.h"
#include "platform/text/fonts.h"
#include "support/picture_check.h"
#include "support/run_program.h"

namespace {

using testing_support::NotColour;
using testing_support::OutlineIs;
using testing_support::PixelAt;
using testing_support::PixelsAre;
using Rect = testing_support::Area;

int At(int x, int y) { return PixelAt(platform::Screen(), x, y); }

// The panel and the boxes are checked for colours 0, 2, 7 and 8, so a pixel still showing 4 was
// not painted.
constexpr int kBackground = 4;

class SidePanelTest : public ::testing::Test {
 protected:
  // The fill has to come before the panel: it covers the whole 640 x 480 screen, so whatever the
  // panel leaves alone keeps colour 4.
  void SetUp() override {
    testing_support::OpenTestGraphics(display_);
    SetFillStyle(kSolidFill, kBackground);
    Bar(0, 0, 639, 479);
    DrawSidePanel();
  }
  void TearDown() override { CloseGraph(); }

  platform::MemoryDisplay display_;
};

TEST_F(SidePanelTest, FiveOutlinesFromTheOutsideIn) {
  struct Outline {
    Rect rect;
    int colour;
  };
  // Each rectangle lies one pixel inside the one before it, from x 463..639 down to x 467..635, so
  // the five together form a border five pixels thick.
  const Outline outlines[] = {
      {{463, 16, 639, 464}, 0}, {{464, 17, 638, 463}, 8}, {{465, 18, 637, 462}, 7},
      {{466, 19, 636, 461}, 8}, {{467, 20, 635, 460}, 0},
  };
  for (const Outline& o : outlines) {
    EXPECT_TRUE(OutlineIs(platform::Screen(), o.rect, o.colour)) << "outline at x=" << o.rect.x1;
  }
}

TEST_F(SidePanelTest, CoversItsAreaAndNothingElse) {
  const Rect panel{463, 16, 639, 464};
  EXPECT_TRUE(PixelsAre(
      platform::Screen(), testing_support::kWholeScreen,
      [&](int x, int y) { return panel.Contains(x, y) ? NotColour(kBackground) : kBackground; }))
      << "the panel in x 463..639, y 16..464 over the test's fill colour " << kBackground;
}

struct PanelText {
  int x, y;
  std::string_view text;
  int last_x;  // the last pixel column of the text's cells
};

constexpr PanelText kTexts[] = {
    {475, 80, "1.Oyuncu(Beyaz)", 594},       {475, 100, "Notasyon Giris:", 594},
    {475, 110, "(E7->E5 seklinde)", 610},    {505, 133, "->", 520},
    {475, 260, "cikis icin ilk pence", 634}, {475, 270, "reye \"mt\" yaziniz", 610},
    {475, 170, "2.Oyuncu(Siyah)", 594},      {475, 190, "Notasyon Giris:", 594},
    {475, 200, "(E2-E4 seklinde)", 602},     {505, 228, "->", 520},
};

// Each character is the font's glyph in black on the dark grey interior.
TEST_F(SidePanelTest, TextsAreBlackFontGlyphsAtTheirPoints) {
  for (const PanelText& t : kTexts) {
    SCOPED_TRACE(std::string(t.text));
    // Checks the table's own last_x against eight pixels per character: "1.Oyuncu(Beyaz)" has 15,
    // so 475 + 120 - 1 = 594. The later interior test relies on these values.
    ASSERT_EQ(t.x + 8 * static_cast<int>(t.text.size()) - 1, t.last_x);
    EXPECT_TRUE(testing_support::TextIs(platform::Screen(), t.x, t.y, t.text, 0, 8));
  }
}

// The interior is dark grey but for the texts' black pixels, each of
// which lies in the cells of a text; the first and the last of those
// cells hold black pixels.
TEST_F(SidePanelTest, InteriorIsDarkGreyButForTheTexts) {
  // One pixel inside the innermost outline. The longest text, with 20 characters from x 475, ends
  // exactly on the last column, 634.
  const Rect interior{468, 21, 634, 459};
  EXPECT_TRUE(PixelsAre(platform::Screen(), interior, [](int x, int y) {
    for (const PanelText& t : kTexts) {
      // Within a cell a black pixel is accepted as it is, and one of any other colour is held to
      // 8, so a third colour fails here too.
      if (Rect{t.x, t.y, t.last_x, t.y + 7}.Contains(x, y)) return At(x, y) == 0 ? 0 : 8;
    }
    return 8;
  })) << "dark grey, black only in the texts' cells";

  for (const PanelText& t : kTexts) {
    SCOPED_TRACE(std::string(t.text));
    // These start values fail both checks below if a text has no black pixel at all.
    int first = 1000, last = -1;
    for (int y = t.y; y <= t.y + 7; ++y) {
      for (int x = t.x; x <= t.last_x; ++x) {
        if (At(x, y) == 0) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
      }
    }
    // For a text from 475 to 594 the first black column must be at most 482 and the last at least
    // 587, that is, inside the outer two cells.
    EXPECT_LE(first, t.x + 7);
    EXPECT_GE(last, t.last_x - 7);
  }
}

struct BoxCase {
  const char* name;
  void (*draw)(std::uint8_t);
  Rect outline;
};

constexpr BoxCase kBoxes[] = {
    {"WhiteFromBox", &DrawWhiteFromBox, {475, 123, 500, 147}},
    {"WhiteToBox", &DrawWhiteToBox, {524, 123, 549, 147}},
    {"BlackFromBox", &DrawBlackFromBox, {475, 218, 500, 242}},
    {"BlackToBox", &DrawBlackToBox, {524, 218, 549, 242}},
};

TEST_F(SidePanelTest, DrawsNoBox) {
  for (const BoxCase& b : kBoxes)
    EXPECT_TRUE(PixelsAre(platform::Screen(), b.outline, 8)) << b.name;
}

// In either colour the turns use, each box is its outline around an
// emptied black interior of 24 x 23, and nothing around it changes.
TEST_F(SidePanelTest, InputBoxesAreOutlinesAroundABlackInterior) {
  for (const BoxCase& b : kBoxes) {
    for (const std::uint8_t colour : {std::uint8_t{2}, std::uint8_t{7}}) {
      SCOPED_TRACE(std::string(b.name) + " in colour " + std::to_string(colour));
      // Something echoed into the box earlier.
      SetFillStyle(kSolidFill, 15);
      // White from three pixels inside the outline, so a box that draws only its outline leaves it
      // behind and fails.
      Bar(static_cast<std::int16_t>(b.outline.x1 + 3), static_cast<std::int16_t>(b.outline.y1 + 3),
          static_cast<std::int16_t>(b.outline.x2 - 3), static_cast<std::int16_t>(b.outline.y2 - 3));
      // Taken after the white bar and with the boxes of earlier rounds still on the screen, so
      // these count as surroundings that must stay.
      const platform::Picture before = platform::Screen();
      b.draw(colour);
      EXPECT_TRUE(OutlineIs(platform::Screen(), b.outline, colour));
      const Rect interior{b.outline.x1 + 1, b.outline.y1 + 1, b.outline.x2 - 1, b.outline.y2 - 1};
      EXPECT_TRUE(PixelsAre(platform::Screen(), testing_support::kWholeScreen, [&](int x, int y) {
        if (interior.Contains(x, y)) return 0;
        // Only the outline's own ring gets this far inside the box, and OutlineIs has already
        // checked its colour.
        return b.outline.Contains(x, y) ? testing_support::kAnyColour : PixelAt(before, x, y);
      })) << "a black interior, and the rest as before";
    }
  }
}

}  // namespace
