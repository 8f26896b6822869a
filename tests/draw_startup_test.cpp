// The start-up drawing together: what the seam between board and panel
// reads, and that nothing of the credits panel survives it.
#include <gtest/gtest.h>

#include "draw/board_drawing.h"
#include "draw/glyphs.h"
#include "draw/panels.h"
#include "platform/display/memory/memory_display.h"
#include "platform/display/picture/picture.h"
#include "platform/graphics/graphics.h"
#include "support/board_squares.h"
#include "support/picture_check.h"
#include "support/run_program.h"

namespace {

using testing_support::SamePixels;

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
  constexpr int kFromX460[9] = {0, 8, 7, 0, 8, 7, 8, 0, 8};
  EXPECT_TRUE(testing_support::PixelsAre(picture, {459, 21, 468, 459}, [&](int x, int y) {
    return x == 459 ? testing_support::SquareColourAt(x, y) : kFromX460[x - 460];
  }));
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

  EXPECT_TRUE(SamePixels(over_credits, on_black));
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
  EXPECT_TRUE(SamePixels(run.picture, on_black, {40, 20, 590, 300}, in_a_box));
}

}  // namespace
