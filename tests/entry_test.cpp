// The program's life as a whole: start-up, the play loop's one test, and
// the ways it ends.
#include <gtest/gtest.h>

#include "game/board.h"
#include "platform/memory_display.h"
#include "support/run_program.h"

namespace {

using platform::Key;
using platform::MemoryDisplay;
using testing_support::PixelAt;
using testing_support::RunProgram;

TEST(EntryTest, WithoutADisplayEndsBeforeTheCreditsWithTheGraphicsMessage) {
  MemoryDisplay display(/*available=*/false);
  display.Type("x");
  const auto result = RunProgram(display);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.text_output, "BGI Error: Graphics not initialized (use InitGraph)\n");
  EXPECT_FALSE(display.is_open());
  EXPECT_EQ(display.waits(), 0u);
}

TEST(EntryTest, TheCreditsWaitForOneKeyThenTheGameWaitsForWhite) {
  MemoryDisplay display;
  const auto at_credits = RunProgram(display);
  EXPECT_FALSE(at_credits.exit_code);
  EXPECT_EQ(display.waits(), 1u);
  EXPECT_EQ(PixelAt(at_credits.picture, 43, 23), 0);  // the credits' black outline

  MemoryDisplay display2;
  display2.Type("x");
  const auto at_white = RunProgram(display2);
  EXPECT_FALSE(at_white.exit_code);
  EXPECT_EQ(display2.waits(), 2u);
  EXPECT_EQ(PixelAt(at_white.picture, 475, 123), 2);  // white's source box is green
  EXPECT_EQ(Board[5][1], 16);
}

TEST(EntryTest, AKeyWaitingAfterBlacksMoveEndsTheProgram) {
  MemoryDisplay display;
  display.Type("xe7\ne5\ne2\ne4");
  display.TypeAhead("\nq");  // q typed while black's move is being made
  const auto result = RunProgram(display);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.text_output, "");
  EXPECT_TRUE(display.script_empty());
  EXPECT_FALSE(display.is_open());
  EXPECT_EQ(Board[5][5], 1);
  EXPECT_EQ(Board[5][4], 11);
}

TEST(EntryTest, AKeyWaitingAfterWhitesMoveIsBlacksFirstKey) {
  MemoryDisplay display;
  display.Type("xe7\ne5");
  display.TypeAhead("\ne");  // e typed while white's move is being made
  display.Type("2\ne4\n");
  const auto result = RunProgram(display);
  EXPECT_FALSE(result.exit_code);  // the loop goes on: white's turn again
  EXPECT_EQ(Board[5][4], 11);
  EXPECT_EQ(PixelAt(result.picture, 475, 123), 2);
}

TEST(EntryTest, WithNoKeyWaitingThePlayLoopGoesOn) {
  const auto result =
      testing_support::RunProgramWithKeys("xe7\ne5\ne2\ne4\nd7\nd5\nd2\nd4\n");
  EXPECT_FALSE(result.exit_code);
  EXPECT_EQ(Board[4][4], 11);
}

TEST(EntryTest, MtInWhitesSourceBoxEndsTheGameBeforeBlack) {
  MemoryDisplay display;
  display.Type("xmt\n");
  const auto result = RunProgram(display);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(display.waits(), 4u);  // credits, m, t, Enter: black got no turn
}

TEST(EntryTest, MtInBlacksSourceBoxEndsTheGameAfterBlacksTurn) {
  const auto result = testing_support::RunProgramWithKeys("xe7\ne5\nmt\n");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(Board[5][5], 1);
}

TEST(EntryTest, CtrlBreakAtTheCreditsEndsWith255) {
  MemoryDisplay display;
  display.Press(Key::Break());
  const auto result = RunProgram(display);
  EXPECT_EQ(result.exit_code, 255);
  EXPECT_EQ(result.text_output, "^C\n");
}

TEST(EntryTest, EveryRunStartsFromAFreshState) {
  testing_support::RunProgramWithKeys("xe7\ne5\nmt\n");
  const auto second = testing_support::RunProgramWithKeys("x");
  EXPECT_EQ(Board[5][7], 1);
  EXPECT_EQ(Board[5][5], 0);
  EXPECT_EQ(FromX, 0);
  EXPECT_EQ(ToY, 0);
  EXPECT_EQ(MoveValid, 0);
}

}  // namespace
