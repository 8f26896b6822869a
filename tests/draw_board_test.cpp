// The board as DrawBoard leaves it: frame, squares, labels.
#include <gtest/gtest.h>

#include <string>

#include "draw/board_drawing.h"
#include "platform/display/memory_display.h"
#include "platform/display/picture.h"
#include "platform/graphics/graphics.h"
#include "platform/text/fonts.h"
#include "support/run_program.h"

namespace {

using testing_support::PixelAt;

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
  // Each outline is a closed square one pixel outside the one before: low falls from 20 to 17
  // while high rises from 460 to 463. The squares run from 21 to 459, so the innermost outline
  // touches them without a gap.
  const Line lines[] = {{20, 460, 0}, {19, 461, 8}, {18, 462, 7}, {17, 463, 8}};
  for (const Line& l : lines) {
    SCOPED_TRACE("outline at " + std::to_string(l.low) + "/" + std::to_string(l.high));
    for (int t = l.low; t <= l.high; ++t) {
      EXPECT_EQ(At(t, l.low), l.colour) << "top, x=" << t;
      EXPECT_EQ(At(t, l.high), l.colour) << "bottom, x=" << t;
      EXPECT_EQ(At(l.low, t), l.colour) << "left, y=" << t;
      EXPECT_EQ(At(l.high, t), l.colour) << "right, y=" << t;
    }
  }
}

// The visible pixels of column a..h, and likewise of row 8 down to row 1:
// column a and row 8 are 54 pixels, the rest 55, because the later bar
// wins on the shared lines x = 75 and y = 75.
struct Span {
  int first, last;
};
constexpr Span kVisible[8] = {{21, 74},   {75, 129},  {130, 184}, {185, 239},
                              {240, 294}, {295, 349}, {350, 404}, {405, 459}};

// kSquareColour[8 - row][column - 1], as a board reads from the top.
constexpr int kSquareColour[8][8] = {
    {8, 7, 8, 7, 8, 7, 8, 7},  // 8
    {7, 8, 7, 8, 7, 8, 7, 8},  // 7
    {8, 7, 8, 7, 8, 7, 8, 7},  // 6
    {7, 8, 7, 8, 7, 8, 7, 8},  // 5
    {8, 7, 8, 7, 8, 7, 8, 7},  // 4
    {7, 8, 7, 8, 7, 8, 7, 8},  // 3
    {8, 7, 8, 7, 8, 7, 8, 7},  // 2
    {7, 8, 7, 8, 7, 8, 7, 8},  // 1
};

TEST_F(DrawBoardTest, EverySquareIsOneColourOverItsVisibleArea) {
  for (int top = 0; top < 8; ++top) {
    for (int column = 0; column < 8; ++column) {
      const std::string square =
          std::string(1, static_cast<char>('a' + column)) + std::to_string(8 - top);
      SCOPED_TRACE(square);
      const int expected = kSquareColour[top][column];
      int wrong = 0;
      // The same table gives y through top and x through column. For b7 both indexes are 1, so
      // both loops run 75..129 and the expected colour is kSquareColour[1][1] = 8.
      for (int y = kVisible[top].first; y <= kVisible[top].last; ++y) {
        for (int x = kVisible[column].first; x <= kVisible[column].last; ++x) {
          wrong += At(x, y) != expected;
        }
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

TEST_F(DrawBoardTest, CornersAndSharedLines) {
  struct Point {
    int x, y, colour;
    const char* what;
  };
  const Point points[] = {
      {21, 21, 8, "a8's first pixel"},
      {20, 20, 0, "frame corner"},
      {459, 459, 8, "h1's last pixel"},
      {21, 459, 7, "a1"},
      {459, 21, 7, "h8"},
      {74, 40, 8, "a8's last column"},
      {75, 40, 7, "x = 75 belongs to b8"},
      {40, 74, 8, "a8's last row"},
      {40, 75, 7, "y = 75 belongs to a7"},
      {75, 75, 8, "b7's first pixel"},
  };
  for (const Point& p : points) EXPECT_EQ(At(p.x, p.y), p.colour) << p.what;
}

TEST_F(DrawBoardTest, CoversItsAreaCompletely) {
  int uncovered = 0;
  for (int y = 17; y <= 463; ++y) {
    // The limits are the outermost outline, 17 and 463, so a gap between frame and squares would
    // show as colour 4.
    for (int x = 17; x <= 463; ++x) uncovered += At(x, y) == 4;
  }
  EXPECT_EQ(uncovered, 0);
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

TEST_F(DrawBoardTest, LabelsAreWhiteFontGlyphsInTheirCells) {
  for (const Label& l : kLabels) {
    SCOPED_TRACE(std::string("label ") + l.text + " at " + std::to_string(l.x) + "," +
                 std::to_string(l.y));
    const std::uint8_t* glyph = platform::Font8x8Glyph(static_cast<std::uint8_t>(l.text));
    int white = 0;
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        // Bit 0x80 is the leftmost pixel; column 3 tests 0x80 >> 3 = 0x10.
        const bool set = (glyph[row] & (0x80 >> column)) != 0;
        // Only white or not white is compared, because a cell need not have one background: the
        // row digits' cells span x = 10..17, and x = 17 is the outer frame line in colour 8.
        const bool is_white = At(l.x + column, l.y + row) == 15;
        EXPECT_EQ(is_white, set) << "cell pixel " << column << "," << row;
        white += is_white;
      }
    }
    // A blank font glyph would match a blank cell, so at least one white pixel is demanded.
    EXPECT_GT(white, 0);
  }
}

TEST_F(DrawBoardTest, NoWhiteOutsideTheLabelCells) {
  auto in_a_cell = [](int x, int y) {
    for (const Label& l : kLabels) {
      if (x >= l.x && x < l.x + 8 && y >= l.y && y < l.y + 8) return true;
    }
    return false;
  };
  int stray = 0;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      // The && stops at the first false, so the labels are searched for white pixels alone and not
      // for the rest of the screen.
      stray += At(x, y) == 15 && !in_a_cell(x, y);
    }
  }
  EXPECT_EQ(stray, 0);
}

}  // namespace
