// The graphics layer's operations on the in-memory picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/display/registry/current_display.h"
#include "platform/display/memory/memory_display.h"
#include "platform/display/picture/picture.h"
#include "platform/graphics/graphics.h"
#include "platform/reset.h"
#include "platform/process/halt.h"
#include "platform/process/text_screen.h"
#include "platform/text/fonts.h"
#include "support/picture_check.h"
#include "support/run_program.h"

namespace {

using testing_support::kAnyColour;
using testing_support::PixelAt;
using testing_support::PixelsAre;

// White (15) exactly where the pixel mirrored to (mx - x, my - y) is white;
// a zero mirrors nothing on that axis.
testing_support::WantedColour Mirror(int mx, int my) {
  return [mx, my](int x, int y) {
    const int mirrored = PixelAt(platform::Screen(), mx != 0 ? mx - x : x, my != 0 ? my - y : y);
    return mirrored == 15 ? 15 : testing_support::NotColour(15);
  };
}

// Checks the drawing calls by drawing into an in-memory display and reading single pixels or
// whole-screen colour counts back from it. The fixture opens graphics on its own display before
// each test and closes it afterwards, so no test inherits another's picture, colours or fill
// style. All drawing lands in the one picture returned by platform::Screen(), which is why tests
// that draw several shapes clear it or copy it in between. The two tests outside the fixture
// manage displays themselves, because they cover graphics that are closed or cannot be opened.
class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::OpenTestGraphics(display_); }
  void TearDown() override { CloseGraph(); }

  static int At(int x, int y) { return PixelAt(platform::Screen(), x, y); }
  // Scans the whole picture, adding each comparison as 0 or 1, so a stray pixel anywhere on the
  // screen changes the result.
  static int CountColour(int colour) {
    int n = 0;
    for (const auto p : platform::Screen()) n += p == colour;
    return n;
  }

  // A member, so that it outlives TearDown: GoogleTest destroys the fixture only after CloseGraph
  // has run.
  platform::MemoryDisplay display_;
};

TEST_F(GraphicsTest, OpensBlackWithWhiteSolidDefaults) {
  EXPECT_EQ(CountColour(0), platform::kScreenWidth * platform::kScreenHeight);
  // Neither colour is set first, so the 15s read below are the defaults: the fill colour from Bar,
  // the drawing colour from Rectangle.
  Bar(0, 0, 1, 1);
  Rectangle(10, 10, 12, 12);
  EXPECT_EQ(At(0, 0), 15);
  EXPECT_EQ(At(10, 10), 15);
  EXPECT_EQ(At(11, 11), 0);  // an outline only
}

TEST_F(GraphicsTest, BarFillsBothCornersIncluded) {
  SetFillStyle(kSolidFill, 7);
  Bar(21, 21, 75, 75);
  // Each side covers 75 - 21 + 1 = 55 pixels; leaving out one end would give 54. The count also
  // rules out pixels drawn elsewhere.
  EXPECT_EQ(CountColour(7), 55 * 55);
  EXPECT_EQ(At(21, 21), 7);
  EXPECT_EQ(At(75, 75), 7);
  EXPECT_EQ(At(20, 21), 0);
  EXPECT_EQ(At(76, 75), 0);
}

TEST_F(GraphicsTest, BarAndRectangleAreClippedToTheScreen) {
  SetFillStyle(kSolidFill, 2);
  // Of this bar only columns and rows 0 to 3 are visible, and of the next only columns 636 to 639
  // and rows 476 to 479, which makes 4 x 4 = 16 pixels each.
  Bar(-5, -5, 3, 3);
  Bar(636, 476, 700, 500);
  EXPECT_EQ(CountColour(2), 16 + 16);
  SetColor(4);
  Rectangle(-10, -10, 700, 500);  // entirely off screen: nothing
  EXPECT_EQ(CountColour(4), 0);
  // The right and bottom edges lie off screen, while the top edge must still run to column 639 and
  // the left edge to row 479.
  Rectangle(630, 470, 650, 490);
  EXPECT_EQ(At(630, 470), 4);
  EXPECT_EQ(At(639, 470), 4);
  EXPECT_EQ(At(630, 479), 4);
}

TEST_F(GraphicsTest, RectangleIsFourOnePixelLines) {
  SetColor(8);
  Rectangle(463, 16, 639, 464);
  // Two rows of 177 pixels and two columns of 447, the columns without their ends so that the
  // corners count once: 354 + 894 = 1248.
  EXPECT_EQ(CountColour(8), 2 * (639 - 463 + 1) + 2 * (464 - 16 - 1));
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{
           {463, 16}, {639, 16}, {463, 464}, {639, 464}, {550, 16}, {463, 200}}) {
    EXPECT_EQ(At(x, y), 8) << x << "," << y;
  }
  EXPECT_EQ(At(464, 17), 0);
}

TEST_F(GraphicsTest, FillStyleOutsideThePatternsChangesNothing) {
  SetFillStyle(kSolidFill, 3);
  // The unknown pattern 12 must not let its colour through either: the one-pixel bar still comes
  // out in 3, not 5.
  SetFillStyle(12, 5);
  Bar(0, 0, 0, 0);
  EXPECT_EQ(At(0, 0), 3);
}

TEST_F(GraphicsTest, PixelsReadBackAndOffScreenReadsAsZero) {
  PutPixel(5, 6, 9);
  PutPixel(-1, 6, 9);
  // With rows stored one after another, an unchecked x of 640 would land on (0, 7). The count of
  // one at the end catches such a wrapped write.
  PutPixel(640, 6, 9);
  EXPECT_EQ(GetPixel(5, 6), 9);
  EXPECT_EQ(GetPixel(-1, 6), 0);
  EXPECT_EQ(GetPixel(0, 480), 0);
  EXPECT_EQ(CountColour(9), 1);
}

// A whole ellipse keeps within its radii, reaches all four of them, is
// symmetric about both axes and has no gaps: every row is one run.
TEST_F(GraphicsTest, WholeEllipsesAreSymmetricSolidAndBounded) {
  struct Radii {
    int rx, ry;
  };
  for (const Radii r : {Radii{5, 5}, Radii{8, 8}, Radii{10, 10}, Radii{15, 10}, Radii{15, 15},
                        Radii{14, 18}, Radii{22, 22}, Radii{1, 1}, Radii{0, 3}}) {
    SCOPED_TRACE(testing::Message() << r.rx << "x" << r.ry);
    platform::Screen().fill(0);
    const int cx = 100;
    const int cy = 100;
    SetColor(15);
    SetFillStyle(kSolidFill, 15);
    Sector(cx, cy, 0, 360, static_cast<std::int16_t>(r.rx), static_cast<std::int16_t>(r.ry));
    // On within the radii, and on exactly where its mirror images are.
    const testing_support::Area around{cx - 40, cy - 40, cx + 40, cy + 40};
    EXPECT_TRUE(PixelsAre(platform::Screen(), around, [&](int x, int y) {
      return std::abs(x - cx) <= r.rx && std::abs(y - cy) <= r.ry ? kAnyColour : 0;
    })) << "outside the radii";
    EXPECT_TRUE(PixelsAre(platform::Screen(), around, Mirror(2 * cx, 0))) << "across";
    EXPECT_TRUE(PixelsAre(platform::Screen(), around, Mirror(0, 2 * cy))) << "up and down";
    for (int y = cy - r.ry; y <= cy + r.ry; ++y) {
      int runs = 0;
      for (int x = cx - 40; x <= cx + 40; ++x) runs += At(x, y) == 15 && At(x - 1, y) != 15;
      EXPECT_EQ(runs, 1) << "row " << y;
    }
    EXPECT_EQ(At(cx - r.rx, cy), 15);
    EXPECT_EQ(At(cx + r.rx, cy), 15);
    EXPECT_EQ(At(cx, cy - r.ry), 15);
    EXPECT_EQ(At(cx, cy + r.ry), 15);
  }
}

TEST_F(GraphicsTest, UpperHalfStaysOnAndAboveTheCentreRow) {
  SetFillStyle(kSolidFill, 15);
  // Angles count anticlockwise from the right, so 0 to 180 is the half with smaller y. The centre
  // row belongs to it, lit from 85 to 115.
  Sector(100, 100, 0, 180, 15, 10);
  for (int x = 80; x <= 120; ++x) {
    EXPECT_EQ(At(x, 101), 0);
    EXPECT_EQ(At(x, 100), std::abs(x - 100) <= 15 ? 15 : 0) << x;
  }
  EXPECT_EQ(At(100, 90), 15);
  EXPECT_EQ(At(100, 89), 0);
}

TEST_F(GraphicsTest, PieSliceIsTheSectorWithEqualRadii) {
  SetFillStyle(kSolidFill, 15);
  PieSlice(100, 100, 240, 300, 14);
  const platform::Picture slice = platform::Screen();
  platform::Screen().fill(0);
  Sector(100, 100, 240, 300, 14, 14);
  EXPECT_TRUE(testing_support::SamePixels(platform::Screen(), slice));
  // Apex at the centre, arc 14 pixels below it, nothing above the apex.
  EXPECT_EQ(At(100, 100), 15);
  EXPECT_EQ(At(100, 114), 15);
  EXPECT_EQ(At(100, 115), 0);
  for (int x = 80; x <= 120; ++x) EXPECT_EQ(At(x, 99), 0);
}

// Wedges of the glyphs: each fills only its own angles, mirrored pairs are
// exact mirrors, and the fill has no holes.
TEST_F(GraphicsTest, WedgesAreMirroredAndKeepToTheirAngles) {
  struct Wedge {
    int start, end, r;
  };
  for (const Wedge w : {Wedge{240, 300, 14}, Wedge{260, 280, 22}, Wedge{250, 290, 18}}) {
    SCOPED_TRACE(testing::Message() << w.start << ".." << w.end);
    platform::Screen().fill(0);
    SetColor(15);
    SetFillStyle(kSolidFill, 15);
    PieSlice(100, 100, static_cast<std::int16_t>(w.start), static_cast<std::int16_t>(w.end),
             static_cast<std::int16_t>(w.r));
    EXPECT_TRUE(PixelsAre(platform::Screen(), {60, 60, 140, 140}, Mirror(200, 0)));
    EXPECT_TRUE(PixelsAre(platform::Screen(), {60, 60, 140, 99}, 0)) << "above the apex";
  }
  platform::Screen().fill(0);
  PieSlice(100, 100, 270, 300, 14);
  const platform::Picture right = platform::Screen();
  platform::Screen().fill(0);
  PieSlice(100, 100, 240, 270, 14);
  for (int y = 90; y <= 120; ++y) {
    for (int x = 80; x <= 120; ++x) {
      EXPECT_EQ(PixelAt(right, x, y) == 15, At(200 - x, y) == 15) << x << "," << y;
    }
    EXPECT_EQ(PixelAt(right, 99, y), 0);  // nothing left of straight down
  }
}

TEST_F(GraphicsTest, SectorIsFilledInTheFillColourAndOutlinedInTheDrawingColour) {
  SetColor(4);
  SetFillStyle(kSolidFill, 2);
  // The quarter from 0 to 90 degrees lies to the right of and above the centre. (104, 96) is about
  // 5.7 pixels away from it, inside the radius of 10 and off both straight edges.
  Sector(100, 100, 0, 90, 10, 10);
  EXPECT_EQ(At(104, 96), 2);   // inside
  EXPECT_EQ(At(110, 100), 4);  // arc end on the x axis
  EXPECT_EQ(At(100, 90), 4);   // arc end up the screen
  EXPECT_EQ(At(105, 100), 4);  // on a radius
  EXPECT_EQ(At(100, 95), 4);   // on the other radius
  EXPECT_EQ(At(99, 99), 0);
  EXPECT_EQ(At(101, 101), 0);
}

// A sector's radii are lines from the centre to the arc's ends, the ends at
// (rx cos a, -ry sin a) rounded to the nearest pixel, and every pixel of a
// line rounded to the nearest too: the glyphs' wedges, and the knight's
// sector, whose ends fall between pixels.
TEST_F(GraphicsTest, RadiiAreRoundedLinesToTheRoundedEndsOfTheArc) {
  struct Radius {
    int start, end, rx, ry;
    int dx, dy;  // a pixel of a radius, from the centre
    const char* what;
  };
  const Radius radii[] = {
      {260, 280, 22, 22, -4, 22, "end at 260: (-3.82, 21.67)"},
      {260, 280, 22, 22, 4, 22, "end at 280"},
      {260, 280, 22, 22, -1, 3, "the radius to (-4, 22), 3 rows down: -0.55"},
      {250, 290, 18, 18, -6, 17, "end at 250: (-6.16, 16.91)"},
      {250, 290, 18, 18, 1, 2, "the radius to (6, 17), 2 rows down: 0.71"},
      {240, 300, 14, 14, -7, 12, "end at 240: (-7, 12.12)"},
      {240, 300, 14, 14, -1, 1, "the radius to (-7, 12), 1 row down: -0.58"},
      {270, 300, 14, 14, 1, 1, "the radius to (7, 12), 1 row down: 0.58"},
      {0, 100, 14, 18, -2, -18, "end at 100: (-2.43, -17.73)"},
      {0, 100, 14, 18, -1, -5, "the radius to (-2, -18), 5 rows up: -0.56"},
  };
  for (const Radius& r : radii) {
    platform::Screen().fill(0);
    SetColor(4);
    SetFillStyle(kSolidFill, 2);
    Sector(100, 100, static_cast<std::int16_t>(r.start), static_cast<std::int16_t>(r.end),
           static_cast<std::int16_t>(r.rx), static_cast<std::int16_t>(r.ry));
    EXPECT_EQ(At(100 + r.dx, 100 + r.dy), 4)
        << "Sector " << r.start << ".." << r.end << ", " << r.rx << "x" << r.ry << ": " << r.what;
  }
}

TEST_F(GraphicsTest, TextSetsOnlyTheGlyphPixels) {
  SetFillStyle(kSolidFill, 8);
  // The coloured ground shows whether the text leaves the pixels between its strokes alone: those
  // must still read 8.
  Bar(0, 0, 100, 20);
  SetColor(1);
  OutTextXY(10, 5, "Ab\x9f");
  const std::string text = "Ab\x9f";
  for (int i = 0; i < 3; ++i) {
    // The cast matters for \x9f, which is negative where char is signed and would not give the
    // intended glyph number.
    const std::uint8_t* glyph = platform::Font8x8Glyph(static_cast<std::uint8_t>(text[i]));
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        // The highest bit is the leftmost pixel: column 0 tests 0x80 and column 7 tests 0x01.
        const bool on = (glyph[row] & (0x80 >> column)) != 0;
        EXPECT_EQ(At(10 + 8 * i + column, 5 + row), on ? 1 : 8);
      }
    }
  }
  // The text lies wholly inside the bar, so it may only turn 8s into 1s. A text pixel outside the
  // bar would raise the sum above 101 * 21 = 2121.
  EXPECT_EQ(CountColour(1) + CountColour(8), 101 * 21);
  OutTextXY(636, 476, "WW");  // clipped at the corner, no fault
}

// Every operation from SetColor to PutPixel, used with graphics closed,
// ends the program with the graphics layer's message and exit code 1.
TEST(GraphicsClosedTest, EveryOperationEndsTheProgram) {
  const std::vector<std::pair<const char*, std::function<void()>>> operations = {
      {"SetColor", [] { SetColor(1); }},
      {"SetFillStyle", [] { SetFillStyle(1, 1); }},
      {"Bar", [] { Bar(0, 0, 1, 1); }},
      {"Rectangle", [] { Rectangle(0, 0, 1, 1); }},
      {"Sector", [] { Sector(9, 9, 0, 360, 5, 5); }},
      {"PieSlice", [] { PieSlice(9, 9, 0, 90, 5); }},
      {"OutTextXY", [] { OutTextXY(0, 0, "x"); }},
      {"GetPixel", [] { GetPixel(0, 0); }},
      {"PutPixel", [] { PutPixel(0, 0, 1); }},
  };
  class Captured final : public platform::TextScreen {
   public:
    void Write(std::string_view t) override { text.append(t); }
    std::string text;
  };
  for (const bool after_close : {false, true}) {
    for (const auto& [name, operation] : operations) {
      SCOPED_TRACE(name);
      platform::MemoryDisplay display;
      testing_support::OpenTestGraphics(display);
      if (after_close) {
        CloseGraph();
      } else {
        platform::ResetPlatform();
      }
      Captured out;
      platform::InstallTextScreen(&out);
      int code = -1;
      try {
        operation();
      } catch (const platform::ProgramHalt& halt) {
        code = halt.exit_code;
      }
      platform::InstallTextScreen(nullptr);
      EXPECT_EQ(code, 1);
      EXPECT_EQ(out.text, "BGI Error: Graphics not initialized (use InitGraph)\n");
    }
  }
}

TEST(GraphicsDetectTest, DetectsVgaOnlyWhereADisplayExists) {
  platform::MemoryDisplay present;
  platform::MemoryDisplay absent(false);
  std::int16_t driver = 0;
  std::int16_t mode = 0;
  platform::InstallDisplay(&present);
  DetectGraph(driver, mode);
  EXPECT_EQ(driver, 9);
  EXPECT_EQ(mode, 2);
  platform::InstallDisplay(&absent);
  DetectGraph(driver, mode);
  EXPECT_EQ(driver, -2);
  platform::ResetPlatform();
  InitGraph(driver, mode, "");
  EXPECT_FALSE(platform::GraphicsOpen());
  EXPECT_FALSE(absent.is_open());
}

}  // namespace
