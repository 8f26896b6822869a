// The board as DrawBoard leaves it: frame, squares, labels.
#include <gtest/gtest.h>

#include <string>

#include "draw/board_drawing.h"
#include "platform/display/memory/memory_display.h"
#include "platform/display/picture/picture.h"
#include "platform/graphics/graphics.h"
#include "platform/text/fonts.h"
#include "support/board_squares.h"
#include "support/picture_check.h"
#include "support/run_program.h"

namespace {

using testing_support::kDarkSquare;
using testing_support::kLightSquare;
using testing_support::OutlineIs;
using testing_support::PixelAt;
using testing_support::PixelsAre;
using testing_support::SquareColourAt;

// Draws the board once per test over a full-screen bar of colour 4, then checks the finished
// picture pixel by pixel against tables of coordinates and colours. The fixture opens the
// graphics, paints the bar and calls DrawBoard, in that order, so the tests themselves only read
// the screen, through At. The frame, the squares and the labels have tests of their own. Where a
// loop adds comparisons to a total, it counts wrong pixels, so one expectation speaks for a whole
// area.
int At(int x, int y) { return PixelAt(platform::Screen(), x, y); }

class DrawBoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::OpenTestGraphics(display_);
    // A colour the board never uses, so that anything left uncovered shows.
    SetFillStyle(kSolidFill, 4);
    Bar(0, 0, 639, 479);
    DrawBoard();
  }
  void TearDown() override { CloseGraph(); }

  platform::MemoryDisplay display_;
};

TEST_F(DrawBoardTest, FrameReadsBlackDarkLightDarkFromTheInsideOut) {
  struct Line {
    int low, high, colour;
  };
  const Line lines[] = {
      {20, 460, 0}, {19, 461, kDarkSquare}, {18, 462, kLightSquare}, {17, 463, kDarkSquare}};
  for (const Line& l : lines) {
    EXPECT_TRUE(OutlineIs(platform::Screen(), {l.low, l.low, l.high, l.high}, l.colour))
        << "outline at " << l.low << "/" << l.high;
  }
}

// Every visible pixel of the 64 squares, x and y 21..459, in its square's
// colour: column a and row 8 are 54 pixels, the rest 55, because the later
// bar wins on the shared lines x = 75 and y = 75.
TEST_F(DrawBoardTest, EverySquareIsOneColourOverItsVisibleArea) {
  EXPECT_TRUE(PixelsAre(platform::Screen(), {21, 21, 459, 459}, SquareColourAt));
}

TEST_F(DrawBoardTest, CornersAndSharedLines) {
  struct Point {
    int x, y, colour;
    const char* what;
  };
  const Point points[] = {
      {21, 21, kDarkSquare, "a8's first pixel"},
      {20, 20, 0, "frame corner"},
      {459, 459, kDarkSquare, "h1's last pixel"},
      {21, 459, kLightSquare, "a1"},
      {459, 21, kLightSquare, "h8"},
      {74, 40, kDarkSquare, "a8's last column"},
      {75, 40, kLightSquare, "x = 75 belongs to b8"},
      {40, 74, kDarkSquare, "a8's last row"},
      {40, 75, kLightSquare, "y = 75 belongs to a7"},
      {75, 75, kDarkSquare, "b7's first pixel"},
  };
  for (const Point& p : points) EXPECT_EQ(At(p.x, p.y), p.colour) << p.what;
}

TEST_F(DrawBoardTest, CoversItsAreaCompletely) {
  EXPECT_TRUE(PixelsAre(platform::Screen(), {17, 17, 463, 463}, [](int, int) {
    return testing_support::NotColour(4);
  })) << "pixels left in the test's fill colour 4";
}

struct Label {
  int x, y;
  char text;
};

// Row digits at the left, column letters below and above the board.
constexpr Label kLabels[] = {
    {10, 46, '8'},   {10, 100, '7'},  {10, 155, '6'},  {10, 210, '5'},  {10, 265, '4'},
    {10, 320, '3'},  {10, 375, '2'},  {10, 430, '1'},  {46, 465, 'A'},  {100, 465, 'B'},
    {155, 465, 'C'}, {210, 465, 'D'}, {265, 465, 'E'}, {320, 465, 'F'}, {375, 465, 'G'},
    {430, 465, 'H'}, {46, 7, 'A'},    {100, 7, 'B'},   {155, 7, 'C'},   {210, 7, 'D'},
    {265, 7, 'E'},   {320, 7, 'F'},   {375, 7, 'G'},   {430, 7, 'H'},
};

// Each label's cell holds the font's glyph in white, and no other white.
TEST_F(DrawBoardTest, LabelsAreWhiteFontGlyphsInTheirCells) {
  for (const Label& l : kLabels) {
    EXPECT_TRUE(testing_support::TextIs(platform::Screen(), l.x, l.y, {&l.text, 1}, 15,
                                        testing_support::kAnyColour))
        << "label " << l.text;
  }
}

TEST_F(DrawBoardTest, NoWhiteOutsideTheLabelCells) {
  auto in_a_cell = [](int x, int y) {
    for (const Label& l : kLabels) {
      if (x >= l.x && x < l.x + 8 && y >= l.y && y < l.y + 8) return true;
    }
    return false;
  };
  EXPECT_TRUE(PixelsAre(platform::Screen(), testing_support::kWholeScreen, [&](int x, int y) {
    return in_a_cell(x, y) ? testing_support::kAnyColour : testing_support::NotColour(15);
  }));
}

}  // namespace
