// The program's icon at every size the desktop files and the Windows icon
// hold: the light square fills the canvas, the knight stands in its middle
// as large at every size, and from 48 up it is the knight the board draws.
#include <gtest/gtest.h>

#include <algorithm>

#include "draw/board_drawing.h"
#include "draw/glyphs.h"
#include "platform/display/memory/memory_display.h"
#include "platform/display/picture/picture.h"
#include "platform/display/icon/program_icon.h"
#include "platform/graphics/graphics.h"
#include "support/run_program.h"

namespace {

constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kLightGrey = 7;

std::uint8_t At(const platform::IconImage& icon, int x, int y) {
  return icon.pixels[static_cast<std::size_t>(y * icon.size + x)];
}

TEST(ProgramIconTest, FromFortyEightUpItIsTheBoardsBlackKnightOnG1) {
  platform::MemoryDisplay display;
  testing_support::OpenTestGraphics(display);
  DrawBoard();
  DrawBlackKnight(ColumnX[7], RowY[1]);
  const platform::Picture board = platform::Screen();
  CloseGraph();
  // The 48x48 tile around the glyph, which lies within x-17..x+17,
  // y+6..y+45 of its anchor.
  const int left = ColumnX[7] - 24;
  const int top = RowY[1] + 1;
  const platform::IconImage icon = platform::ProgramIcon(48);
  const platform::IconImage doubled = platform::ProgramIcon(96);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      const int drawn = testing_support::PixelAt(board, left + x, top + y);
      ASSERT_EQ(At(icon, x, y), drawn) << x << "," << y;
      // Twice the size: each pixel a 2x2 block.
      ASSERT_EQ(At(doubled, 2 * x + 1, 2 * y), drawn) << x << "," << y;
      ASSERT_EQ(At(doubled, 2 * x, 2 * y + 1), drawn) << x << "," << y;
    }
  }
}

TEST(ProgramIconTest, EverySizeFillsItsCanvasWithTheKnightInTheMiddle) {
  for (const int size : {16, 20, 24, 32, 40, 48, 64, 96, 128, 256}) {
    SCOPED_TRACE(size);
    const platform::IconImage icon = platform::ProgramIcon(size);
    ASSERT_EQ(icon.size, size);
    ASSERT_EQ(icon.pixels.size(), static_cast<std::size_t>(size * size));
    int left = size, right = -1, top = size, bottom = -1;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const std::uint8_t pixel = At(icon, x, y);
        ASSERT_TRUE(pixel == kBlack || pixel == kLightGrey) << x << "," << y;
        if (pixel != kBlack) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    // The square reaches every edge: no margin of nothing around it.
    for (int i = 0; i < size; ++i) {
      EXPECT_EQ(At(icon, i, 0), kLightGrey);
      EXPECT_EQ(At(icon, i, size - 1), kLightGrey);
      EXPECT_EQ(At(icon, 0, i), kLightGrey);
      EXPECT_EQ(At(icon, size - 1, i), kLightGrey);
    }
    // The knight: 80 to 90 % of the height, 60 to 80 % of the width,
    // centred within a twelfth of the size.
    const double height = (bottom - top + 1) / static_cast<double>(size);
    const double width = (right - left + 1) / static_cast<double>(size);
    EXPECT_GE(height, 0.8);
    EXPECT_LE(height, 0.9);
    EXPECT_GE(width, 0.6);
    EXPECT_LE(width, 0.8);
    EXPECT_LE(std::abs(left + right + 1 - size), size / 12) << left << ".." << right;
    EXPECT_LE(std::abs(top + bottom + 1 - size), size / 12) << top << ".." << bottom;
  }
}

}  // namespace
