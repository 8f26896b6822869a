// EraseSquare: the bar it paints, in the colour read back from the screen.
#include <gtest/gtest.h>

#include <string>

#include "draw/board_drawing.h"
#include "draw/glyphs.h"
#include "platform/display/memory/memory_display.h"
#include "platform/display/picture/picture.h"
#include "platform/graphics/graphics.h"
#include "support/board_squares.h"
#include "support/picture_check.h"
#include "support/run_program.h"
#include "vocabulary/squares.h"

namespace {

using testing_support::PixelAt;

int At(int x, int y) { return PixelAt(platform::Screen(), x, y); }

std::int16_t AnchorX(int column) { return ColumnX[column]; }
std::int16_t AnchorY(int row) { return RowY[row]; }

using testing_support::SquareColour;

std::string Name(int column, int row) {
  const char name[3] = {static_cast<char>('a' + column - 1), static_cast<char>('0' + row), 0};
  return name;
}

class EraseSquareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::OpenTestGraphics(display_);
    DrawBoard();
    DrawStartPieces();
  }
  void TearDown() override { CloseGraph(); }

  platform::MemoryDisplay display_;
};

// On every square, with or without a piece: the bar x-26..x+27, y..y+54 in
// the square's colour, and not one pixel outside it. The first square that
// is wrong ends the test, so that one fault gives one report.
TEST_F(EraseSquareTest, PaintsItsBarInTheSquaresColourAndNothingElse) {
  for (int column = 1; column <= 8; ++column) {
    for (int row = 1; row <= 8; ++row) {
      SCOPED_TRACE(Name(column, row));
      const int x = AnchorX(column), y = AnchorY(row);
      const int colour = SquareColour(column, row);
      const platform::Picture before = platform::Screen();
      EraseSquare(AnchorX(column), AnchorY(row));
      const testing_support::Area bar{x - 26, y, x + 27, y + 54};
      EXPECT_TRUE(testing_support::PixelsAre(
          platform::Screen(), testing_support::kWholeScreen,
          [&](int px, int py) { return bar.Contains(px, py) ? colour : PixelAt(before, px, py); }))
          << "the bar x " << bar.x1 << ".." << bar.x2 << ", y " << bar.y1 << ".." << bar.y2
          << " in colour " << colour << ", the rest as before";
      // Outside column a the square's leftmost column is not repainted, and
      // shows the square's colour all the same.
      if (column > 1) {
        const int leftmost = SquareOrigin[column];
        EXPECT_EQ(leftmost, x - 27);
        EXPECT_TRUE(testing_support::PixelsAre(
            platform::Screen(), {leftmost, row == 8 ? 21 : y, leftmost, y + 54}, colour));
      }
      // Row 8's anchor is the frame line above it, which the bar paints over.
      if (row == 8) {
        EXPECT_EQ(At(x, 20), colour);
      }
      if (HasFailure()) return;
    }
  }
}

TEST_F(EraseSquareTest, ErasingTwiceIsErasingOnce) {
  for (const int column : {1, 2, 5, 8}) {
    for (const int row : {1, 4, 7, 8}) {
      SCOPED_TRACE(Name(column, row));
      EraseSquare(AnchorX(column), AnchorY(row));
      const platform::Picture once = platform::Screen();
      EraseSquare(AnchorX(column), AnchorY(row));
      EXPECT_TRUE(testing_support::SamePixels(platform::Screen(), once));
    }
  }
}

TEST_F(EraseSquareTest, ErasedRowEightLeavesTheFrameLineBlackOnlyAtTheSeams) {
  for (int column = 1; column <= 8; ++column) EraseSquare(AnchorX(column), AnchorY(8));
  for (int x = 20; x <= 460; ++x) {
    const bool seam = x == 20 || x == 460 || (x >= 75 && (x - 75) % 55 == 0);
    if (seam) {
      EXPECT_EQ(At(x, 20), 0) << "x=" << x;
    } else {
      EXPECT_NE(At(x, 20), 0) << "x=" << x;
    }
  }
}

TEST_F(EraseSquareTest, LeavesTheDrawingColourAlone) {
  SetColor(2);
  EraseSquare(AnchorX(4), AnchorY(4));
  Rectangle(0, 0, 3, 3);
  EXPECT_EQ(At(0, 0), 2);
}

// The colour comes from exactly (x, y+47), whatever it is.
TEST_F(EraseSquareTest, SamplesTwoRowsBelowTheLowestGlyphRow) {
  PutPixel(AnchorX(3), static_cast<std::int16_t>(AnchorY(3) + 47), 9);
  EraseSquare(AnchorX(3), AnchorY(3));
  EXPECT_EQ(At(AnchorX(3) - 26, AnchorY(3)), 9);
  EXPECT_EQ(At(AnchorX(3) + 27, AnchorY(3) + 54), 9);
}

}  // namespace
