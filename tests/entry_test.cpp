// The program's life as a whole: start-up, the play loop's one test, and
// the ways it ends. What a source text does ("mt" among them) is the
// turns' matter (turn_state_test.cpp).
#include <gtest/gtest.h>

#include <string>

#include "game/board.h"
#include "platform/display/keys/command_keys.h"
#include "platform/display/memory/memory_display.h"
#include "support/run_program.h"
#include "support/watched_run.h"

namespace {

using platform::Key;
using platform::MemoryDisplay;
using testing_support::ExpectCells;
using testing_support::Outcome;
using testing_support::PixelAt;
using testing_support::Play;
using testing_support::Prompts;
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

// The play loop's one test, after black's turn: a key typed while black's
// move is being made ends the program, and it is the key the final read
// takes.
TEST(PlayLoop, AKeyWaitingAfterBlacksMoveEndsTheProgram) {
  const Outcome o = Play([](MemoryDisplay& d) {
    // clang-format off
    d.Type("x" "e7\ne5\n" "e2\ne4");
    // clang-format on
    d.TypeAhead("\nq");  // q typed while black's move is being made
  });
  EXPECT_EQ(o.exit_code, 0);
  EXPECT_EQ(o.text_output, "");
  EXPECT_FALSE(o.script_left);
  EXPECT_FALSE(o.display_open);
  EXPECT_EQ(o.prompts, (Prompts{"WF", "WT", "BF", "BT"}));
  ExpectCells({{5, 5, kWhitePawn}, {5, 4, kBlackPawn}, {5, 2, kEmpty}});
}

// No test between white's and black's turn: a key waiting then is black's
// first key, and the loop goes on to white's turn.
TEST(PlayLoop, AKeyWaitingAfterWhitesMoveIsBlacksFirstKey) {
  const Outcome o = Play([](MemoryDisplay& d) {
    // clang-format off
    d.Type("x" "e7\ne5");
    d.TypeAhead("\ne");  // e typed while white's move is being made
    d.Type("2\ne4\n" "mt\n");
    // clang-format on
  });
  EXPECT_EQ(o.exit_code, 0);
  // Black's source prompt got its first key before the program waited, so
  // it is never seen empty.
  EXPECT_EQ(o.prompts, (Prompts{"WF", "WT", "BT", "WF"}));
  ExpectCells({{5, 5, kWhitePawn}, {5, 4, kBlackPawn}, {5, 2, kEmpty}});
}

TEST(PlayLoop, WithNoKeyWaitingItGoesOn) {
  const auto result = testing_support::RunProgramWithKeys("xe7\ne5\ne2\ne4\nd7\nd5\nd2\nd4\n");
  EXPECT_FALSE(result.exit_code);
  EXPECT_EQ(Board[4][4], 11);
}

TEST(EntryTest, CtrlBreakAtTheCreditsEndsWith255) {
  MemoryDisplay display;
  display.Press(Key::Break());
  const auto result = RunProgram(display);
  EXPECT_EQ(result.exit_code, 255);
  EXPECT_EQ(result.text_output, "^C\n");
}

// The keys outside the line editor that the program itself answers to do
// what their table says (platform/display/keys/command_keys.h), in white's
// source box; the full-screen switch is the window's and the page's.
TEST(EntryTest, TheCommandKeysDoWhatTheirTableSays) {
  using namespace platform::keyboard;
  for (const CommandKey& command : kCommandKeys) {
    if (command.does == KeyDoes::SwitchFullScreen) continue;
    const bool ends_game = command.does == KeyDoes::EndGame;
    MemoryDisplay display;
    display.Type("x");
    if (ends_game) {
      display.Type(std::string(command.name) + "\n");
    } else {
      display.Press(Key::Break());
    }
    const auto result = RunProgram(display);
    EXPECT_EQ(result.exit_code, ends_game ? 0 : 255) << command.name;
    EXPECT_EQ(result.text_output, ends_game ? "" : "^C\n") << command.name;
  }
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
