// The start-up drawing together: what the seam between board and panel
// reads, and that nothing of the credits panel survives it.
#include <gtest/gtest.h>

#include "draw/board_drawing.h"
#include "draw/glyphs.h"
#include "draw/panels.h"
#include "platform/display/memory_display.h"
#include "platform/display/picture.h"
#include "platform/graphics/graphics.h"
#include "support/run_program.h"

namespace {

using testing_support::PixelAt;

void DrawStartScreen() {
  DrawBoard();
  DrawStartPieces();
  DrawSidePanel();
}

platform::Picture StartScreenOnBlack() {
  platform::MemoryDisplay display;
  testing_support::OpenTestGraphics(display);
  DrawStartScreen();
  platform::Picture picture = platform::Screen();
  CloseGraph();
  return picture;
}

// From the last column of h to the panel's interior, on every row of the
// squares: square, the board frame (black, dark grey, light grey), then the
// panel's outlines (black over the frame's last line, dark grey, light
// grey, dark grey, black) and the interior.
TEST(StartScreen, SeamBetweenBoardAndPanel) {
  const platform::Picture picture = StartScreenOnBlack();
  for (int y = 21; y <= 459; ++y) {
    const int square = PixelAt(picture, 459, y);
    // Column h: h8 light grey, then alternating every row of squares.
    const int row_from_top = y < 75 ? 0 : (y - 20) / 55;
    EXPECT_EQ(square, row_from_top % 2 == 0 ? 7 : 8) << "y=" << y;
    const int expected[9] = {0, 8, 7, 0, 8, 7, 8, 0, 8};
    for (int k = 0; k < 9; ++k) {
      EXPECT_EQ(PixelAt(picture, 460 + k, y), expected[k]) << "x=" << 460 + k << " y=" << y;
    }
  }
}

// Drawn over the credits panel, the start screen is the same as drawn over
// the black screen: not one pixel of the panel is left.
TEST(StartScreen, CoversTheCreditsPanelCompletely) {
  const platform::Picture on_black = StartScreenOnBlack();

  platform::MemoryDisplay display;
  testing_support::OpenTestGraphics(display);
  display.Type(" ");
  ShowCredits();
  DrawStartScreen();
  const platform::Picture over_credits = platform::Screen();
  CloseGraph();

  int different = 0, blue = 0;
  for (std::size_t i = 0; i < over_credits.size(); ++i) {
    different += over_credits[i] != on_black[i];
    blue += over_credits[i] == 1;
  }
  EXPECT_EQ(different, 0);
  EXPECT_EQ(blue, 0);
}

// The whole program, up to the first prompt: the credits panel's area
// shows only what the start-up drawing and the input boxes put there.
TEST(StartScreen, ProgramLeavesNoPixelOfTheCreditsPanel) {
  const platform::Picture on_black = StartScreenOnBlack();
  const testing_support::RunResult run = testing_support::RunProgramWithKeys(" ");
  EXPECT_FALSE(run.exit_code.has_value());  // waiting in the first turn
  auto in_a_box = [](int x, int y) {
    const bool box_column = (x >= 475 && x <= 500) || (x >= 524 && x <= 549);
    return box_column && ((y >= 123 && y <= 147) || (y >= 218 && y <= 242));
  };
  int different = 0;
  for (int y = 20; y <= 300; ++y) {
    for (int x = 40; x <= 590; ++x) {
      if (in_a_box(x, y)) continue;
      different += PixelAt(run.picture, x, y) != PixelAt(on_black, x, y);
    }
  }
  EXPECT_EQ(different, 0);
}

}  // namespace
