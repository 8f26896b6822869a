// The turn's state machine, played through the whole program on the
// in-memory platform: keys in; the prompts seen, Board and the exit code
// out. The first key of every script leaves the credits panel.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/board.h"
#include "support/run_program.h"
#include "support/watched_run.h"

namespace {

using testing_support::BoardIsStartPosition;
using testing_support::ExpectCells;
using testing_support::kBoxes;
using testing_support::Outcome;
using testing_support::OutlineColour;
using testing_support::PixelAt;
using testing_support::PlayKeys;
using testing_support::Prompts;

// The key scripts below are written one literal a step ("e7\n" "e5\n"),
// which the formatter would put one to a line.
// clang-format off
TEST(TurnStateMachine, ShortAndLongLines) {
  // Empty and one-character source lines ask for the source again; a long
  // line counts with its first two characters; short destination lines ask
  // only for the destination again, the parsed source standing.
  const Outcome o = PlayKeys("k" "\n" "e\n" "e7xyz\n" "\n" "5\n" "e5zz\n" "mt\n");
  EXPECT_EQ(o.exit_code, 0);
  EXPECT_EQ(o.prompts, (Prompts{"WF", "WF", "WF", "WT", "WT", "WT", "BF"}));
  ExpectCells({{5, 7, kEmpty}, {5, 5, kWhitePawn}});
}

TEST(TurnStateMachine, RefusedMoveStartsAgainAtTheSource) {
  const Outcome o = PlayKeys("k" "e7\ne4\n" "e7\ne6\n" "mt\n");
  EXPECT_EQ(o.exit_code, 0);
  EXPECT_EQ(o.prompts, (Prompts{"WF", "WT", "WF", "WT", "BF"}));
  ExpectCells({{5, 7, kEmpty}, {5, 6, kWhitePawn}, {5, 4, kEmpty}});
}

TEST(TurnStateMachine, MtInADestinationBoxIsJustASquareThatSetsNothing) {
  // At the start no destination was ever set: the move is refused.
  const Outcome first = PlayKeys("k" "e7\n" "mt\n" "mt\n");
  EXPECT_EQ(first.exit_code, 0);
  EXPECT_EQ(first.prompts, (Prompts{"WF", "WT", "WF"}));
  EXPECT_TRUE(BoardIsStartPosition());

  // Later the destination left by black's h3 is used: the bishop c8 takes
  // the pawn there.
  const Outcome later = PlayKeys("k" "a7\na6\n" "h2\nh3\n" "c8\n" "mt\n" "mt\n");
  EXPECT_EQ(later.exit_code, 0);
  EXPECT_EQ(later.prompts, (Prompts{"WF", "WT", "BF", "BT", "WF", "WT", "BF"}));
  ExpectCells({{3, 8, kEmpty}, {8, 3, kWhiteBishop}, {8, 2, kEmpty}});
}

// What follows a text typed into a source box, for either player.
struct SourceTextCase {
  const char* label;
  const char* text;
  bool ends_game;
};

class SourceTextTest : public ::testing::TestWithParam<SourceTextCase> {};

TEST_P(SourceTextTest, WhiteAndBlack) {
  const SourceTextCase& c = GetParam();
  for (const bool black : {false, true}) {
    SCOPED_TRACE(black ? "black" : "white");
    const std::string opening = black ? "e7\ne5\n" : "";
    const Outcome o = PlayKeys("k" + opening + c.text + "\n");
    const std::string own_source = black ? "BF" : "WF";
    const std::string own_target = black ? "BT" : "WT";
    Prompts expected = black ? Prompts{"WF", "WT", "BF"} : Prompts{"WF"};
    if (c.ends_game) {
      // At once: the source text is not parsed, no move is made, and after
      // white's turn black gets none.
      EXPECT_EQ(o.exit_code, 0);
      if (black) {
        ExpectCells({{5, 7, kEmpty}, {5, 5, kWhitePawn}});
      } else {
        EXPECT_TRUE(BoardIsStartPosition());
        EXPECT_EQ(FromX, 0);
        EXPECT_EQ(ToX, 0);
      }
    } else {
      // The script runs out while the program waits at the next prompt.
      EXPECT_EQ(o.exit_code, std::nullopt);
      expected.push_back(std::string(c.text).size() == 2 ? own_target : own_source);
    }
    EXPECT_EQ(o.prompts, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SourceTextTest,
    ::testing::Values(SourceTextCase{"mt", "mt", true},
                      SourceTextCase{"mt_and_more", "mtx", true},
                      SourceTextCase{"upper_MT", "MT", false},
                      SourceTextCase{"upper_M", "Mt", false},
                      SourceTextCase{"upper_T", "mT", false},
                      SourceTextCase{"reversed", "tm", false},
                      SourceTextCase{"m_alone", "m", false},
                      SourceTextCase{"unknown_square", "xx", false}),
    [](const auto& case_info) { return std::string(case_info.param.label); });

TEST(TurnStateMachine, SquareTextsKeepCoordinatesFromEarlierEntries) {
  // Black's 2x keeps x from white's e7: source e2. Black's 4x keeps x from
  // white's e5: destination e4. White's h9 keeps y from black's 4x:
  // destination h4, and the queen d8 goes there.
  const Outcome o = PlayKeys("k" "e7\ne5\n" "2x\n4x\n" "d8\nh9\n" "mt\n");
  EXPECT_EQ(o.exit_code, 0);
  EXPECT_EQ(o.prompts, (Prompts{"WF", "WT", "BF", "BT", "WF", "WT", "BF"}));
  ExpectCells({{5, 2, kEmpty}, {5, 4, kBlackPawn}, {4, 8, kEmpty}, {8, 4, kWhiteQueen}});
}

TEST(TurnStateMachine, EitherPlayerMayMoveAnyPiece) {
  const Outcome o = PlayKeys("k" "e2\ne4\n" "e7\ne5\n" "mt\n");
  EXPECT_EQ(o.exit_code, 0);
  ExpectCells({{5, 4, kBlackPawn}, {5, 5, kWhitePawn}});
}

TEST(TurnStateMachine, NeverSetDestinationColumnIsRefusedWithoutHanging) {
  // The first destination names only a row: ToX was never set. For the
  // bishop and the queen the diagonal search would never end.
  for (const char* source : {"c8", "d8"}) {
    SCOPED_TRACE(source);
    const Outcome o = PlayKeys(std::string("k") + source + "\n6x\n" + "mt\n");
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.prompts, (Prompts{"WF", "WT", "WF"}));
    EXPECT_TRUE(BoardIsStartPosition());
  }
}

TEST(TurnStateMachine, NeverSetSourceRowIsRefused) {
  const Outcome o = PlayKeys("k" "e9\ne5\n" "e7\ne5\n" "mt\n");
  EXPECT_EQ(o.exit_code, 0);
  EXPECT_EQ(o.prompts, (Prompts{"WF", "WT", "WF", "WT", "BF"}));
  ExpectCells({{5, 7, kEmpty}, {5, 5, kWhitePawn}});
}

// Where the first typed character of each prompt is echoed: the text cell
// at the box's left, inside its black interior; the cell after it is
// still empty.
struct EchoCase {
  const char* label;
  const char* keys;  // ends with one character of the prompt's line
  int box;
  int cell_x, cell_y;
};

class EchoTest : public ::testing::TestWithParam<EchoCase> {};

TEST_P(EchoTest, LandsInThePromptedBox) {
  const EchoCase& c = GetParam();
  const Outcome o = PlayKeys(c.keys);
  ASSERT_EQ(o.exit_code, std::nullopt);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(OutlineColour(o.picture, kBoxes[i]), i == c.box ? 2 : 7) << kBoxes[i].name;
  }
  int lit = 0;
  int lit_after = 0;
  for (int y = c.cell_y; y < c.cell_y + 16; ++y) {
    for (int x = c.cell_x; x < c.cell_x + 8; ++x) lit += PixelAt(o.picture, x, y) != 0;
    for (int x = c.cell_x + 8; x < c.cell_x + 16; ++x) lit_after += PixelAt(o.picture, x, y) != 0;
  }
  EXPECT_GT(lit, 0);
  EXPECT_EQ(lit_after, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, EchoTest,
    ::testing::Values(EchoCase{"white_source", "k" "e", 0, 480, 128},
                      EchoCase{"white_destination", "k" "e7\n" "e", 1, 528, 128},
                      EchoCase{"black_source", "k" "e7\ne5\n" "e", 2, 480, 224},
                      EchoCase{"black_destination", "k" "e7\ne5\n" "e2\n" "e", 3, 528, 224}),
    [](const auto& case_info) { return std::string(case_info.param.label); });

// clang-format on

}  // namespace
