// The turn's state machine, played through the whole program on the
// in-memory platform: keys in; the prompts seen, Board and the exit code
// out. The first key of every script leaves the credits panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/board.h"
#include "platform/memory_display.h"
#include "platform/picture.h"
#include "support/run_program.h"

namespace {

using testing_support::PixelAt;

// The four input boxes: outline corners and the black interior.
struct BoxGeometry {
  const char* name;
  int left, top, right, bottom;  // outline
};

const BoxGeometry kBoxes[4] = {
    {"WF", 475, 123, 500, 147},  // white's source
    {"WT", 524, 123, 549, 147},  // white's destination
    {"BF", 475, 218, 500, 242},  // black's source
    {"BT", 524, 218, 549, 242},  // black's destination
};

// The colour of a box's outline when it is one colour all round, else -1.
int OutlineColour(const platform::Picture& p, const BoxGeometry& b) {
  const int c = PixelAt(p, b.left, b.top);
  for (int x = b.left; x <= b.right; ++x) {
    if (PixelAt(p, x, b.top) != c || PixelAt(p, x, b.bottom) != c) return -1;
  }
  for (int y = b.top; y <= b.bottom; ++y) {
    if (PixelAt(p, b.left, y) != c || PixelAt(p, b.right, y) != c) return -1;
  }
  return c;
}

bool InteriorEmpty(const platform::Picture& p, const BoxGeometry& b) {
  for (int y = b.top + 1; y < b.bottom; ++y) {
    for (int x = b.left + 1; x < b.right; ++x) {
      if (PixelAt(p, x, y) != 0) return false;
    }
  }
  return true;
}

// The box a fresh prompt has just been drawn for: its outline green, the
// three others light grey, all four empty. Empty when the picture shows no
// such state (the credits panel, or a line half typed).
std::string FreshPrompt(const platform::Picture& p) {
  std::string prompted;
  for (const BoxGeometry& b : kBoxes) {
    const int c = OutlineColour(p, b);
    if (!InteriorEmpty(p, b)) return {};
    if (c == 2) {
      if (!prompted.empty()) return {};
      prompted = b.name;
    } else if (c != 7) {
      return {};
    }
  }
  return prompted;
}

struct Outcome {
  std::vector<std::string> prompts;  // each fresh prompt, in order
  std::optional<int> exit_code;
  platform::Picture picture{};
};

// Runs the program; `script` adds the keys. Scripts type no spaces, so a
// wait at an empty green box is always the first key of a new prompt.
template <typename Script>
Outcome Play(Script script) {
  platform::MemoryDisplay display;
  Outcome out;
  display.on_wait = [&out] {
    const std::string prompt = FreshPrompt(platform::Screen());
    if (!prompt.empty()) out.prompts.push_back(prompt);
  };
  script(display);
  const testing_support::RunResult result = testing_support::RunProgram(display);
  out.exit_code = result.exit_code;
  out.picture = result.picture;
  return out;
}

Outcome PlayKeys(std::string keys) {
  return Play([&keys](platform::MemoryDisplay& d) { d.Type(keys); });
}

using Prompts = std::vector<std::string>;

struct Cell {
  int column, row;
  PieceCode code;
};

void ExpectCells(const std::vector<Cell>& cells) {
  for (const Cell& c : cells) {
    EXPECT_EQ(Board[c.column][c.row], c.code)
        << "Board[" << c.column << "][" << c.row << "]";
  }
}

bool BoardIsStartPosition() {
  PieceCode now[9][9];
  std::copy(&Board[0][0], &Board[0][0] + 81, &now[0][0]);
  InitBoard();
  const bool same = std::equal(&Board[0][0], &Board[0][0] + 81, &now[0][0]);
  std::copy(&now[0][0], &now[0][0] + 81, &Board[0][0]);
  return same;
}

TEST(TurnStateMachine, MtInWhitesSourceBoxEndsTheGameAtOnce) {
  const Outcome o = PlayKeys("k" "mt\n");
  EXPECT_EQ(o.exit_code, 0);
  EXPECT_EQ(o.prompts, (Prompts{"WF"}));  // black gets no turn
  EXPECT_TRUE(BoardIsStartPosition());
  EXPECT_EQ(FromX, 0);
  EXPECT_EQ(ToX, 0);
}

TEST(TurnStateMachine, MtInBlacksSourceBoxEndsTheGame) {
  const Outcome o = PlayKeys("k" "e7\ne5\n" "mt\n");
  EXPECT_EQ(o.exit_code, 0);
  EXPECT_EQ(o.prompts, (Prompts{"WF", "WT", "BF"}));
  ExpectCells({{5, 7, kEmpty}, {5, 5, kWhitePawn}});
}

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
      EXPECT_EQ(o.exit_code, 0);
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

TEST(PlayLoop, KeyWaitingAfterBlacksMoveEndsTheProgram) {
  const Outcome o = Play([](platform::MemoryDisplay& d) {
    d.Type("k" "e7\ne5\n" "e2\ne4");
    d.TypeAhead("\nq");  // q is pressed while black's move is being made
  });
  EXPECT_EQ(o.exit_code, 0);
  EXPECT_EQ(o.prompts, (Prompts{"WF", "WT", "BF", "BT"}));
  ExpectCells({{5, 5, kWhitePawn}, {5, 4, kBlackPawn}, {5, 2, kEmpty}});
}

TEST(PlayLoop, KeyWaitingAfterWhitesMoveIsBlacksFirstKey) {
  const Outcome o = Play([](platform::MemoryDisplay& d) {
    d.Type("k" "e7\ne5");
    d.TypeAhead("\ne");  // e is pressed while white's move is being made
    d.Type("2\ne4\n" "mt\n");
  });
  EXPECT_EQ(o.exit_code, 0);
  // Black's source prompt got its first key before the program waited, so
  // it is never seen empty.
  EXPECT_EQ(o.prompts, (Prompts{"WF", "WT", "BT", "WF"}));
  ExpectCells({{5, 5, kWhitePawn}, {5, 4, kBlackPawn}, {5, 2, kEmpty}});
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

}  // namespace
