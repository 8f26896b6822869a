// Board and screen agree: after every move of a long game played through
// the whole program, each square of the picture shows exactly what drawing
// the current Board afresh shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "draw/board_drawing.h"
#include "draw/glyphs.h"
#include "game/board.h"
#include "platform/display/memory/memory_display.h"
#include "platform/display/picture/picture.h"
#include "platform/graphics/graphics.h"
#include "support/picture_check.h"
#include "support/run_program.h"

namespace {

using testing_support::PixelAt;

using BoardCells = std::array<std::array<PieceCode, 9>, 9>;

BoardCells CopyBoard() {
  BoardCells cells{};
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) cells[c][r] = Board[c][r];
  }
  return cells;
}

// The picture that drawing `cells` on a fresh screen gives: the board, then
// the glyph of every piece on its square.
platform::Picture FreshDrawing(const BoardCells& cells) {
  platform::MemoryDisplay display;
  testing_support::OpenTestGraphics(display);
  DrawBoard();
  for (int c = 1; c <= 8; ++c) {
    for (int r = 1; r <= 8; ++r) {
      if (cells[c][r] != kEmpty) DrawPieceGlyph(cells[c][r], ColumnX[c], RowY[r]);
    }
  }
  platform::Picture picture = platform::Screen();
  CloseGraph();
  return picture;
}

// A fresh source prompt: white's or black's source box outlined green.
bool AtSourcePrompt(const platform::Picture& p) {
  return PixelAt(p, 475, 123) == 2 || PixelAt(p, 475, 218) == 2;
}

struct Snapshot {
  BoardCells cells;
  platform::Picture picture;
};

// 36 plies: every kind of piece moves, for both colours; pawns step two rows
// and capture diagonally; pieces are taken on light and dark squares;
// pieces leave and enter row 8 and row 1, whose erasing reaches the frame.
const char* const kGame[] = {
    "e7e5", "e2e4",                  // pawns, two rows
    "g8f6", "g1f3",                  // knights out of the back rows
    "f6e4", "f3e5",                  // knights take pawns
    "d8h4", "d1h5",                  // queens along the diagonals
    "h4f2", "e1f2",                  // the queen takes a pawn, the king takes the queen
    "f8c5", "f1c4",                  // bishops
    "a7a5", "h2h4", "a8a6", "h1h3",  // rooks up and down a column
    "a6h6", "h3a3",                  // and along a row, over the pieces between
    "h6h5", "a3a5",                  // rooks take the queen and a pawn
    "e8e7", "c4e6",                  // the king steps down, the bishop comes in
    "d7e6", "e5d7",                  // a white pawn takes, the knight goes to d7
    "b8c6", "d7b8",                  // a knight leaves row 8, the other lands there
    "c8d7", "b8a6", "c6d4", "c2c3", "e4c3", "b2c3",  // a black pawn takes diagonally up
    "d4b3", "a2b3", "h5h1", "a5a8",                  // rooks into row 1 and row 8
};

TEST(BoardAndScreen, AgreeAfterEveryMoveOfALongGame) {
  std::string keys = "k";
  for (const char* move : kGame) {
    keys += std::string(move, 2) + "\n" + std::string(move + 2, 2) + "\n";
  }
  keys += "mt\n";

  platform::MemoryDisplay display;
  std::vector<Snapshot> snapshots;
  bool waiting_in_line = false;  // the later waits of one source line
  display.on_wait = [&] {
    const platform::Picture& screen = platform::Screen();
    const bool at_source = AtSourcePrompt(screen);
    if (at_source && !waiting_in_line) snapshots.push_back({CopyBoard(), screen});
    waiting_in_line = at_source;
  };
  display.Type(keys);
  const testing_support::RunResult result = testing_support::RunProgram(display);
  ASSERT_EQ(result.exit_code, 0);
  // One snapshot before the first move and one after each: a refused move
  // would have asked for its source again and shifted the game.
  ASSERT_EQ(snapshots.size(), std::size(kGame) + 1);

  BoardCells expected = snapshots.front().cells;
  for (std::size_t i = 0; i < snapshots.size(); ++i) {
    SCOPED_TRACE(i == 0 ? std::string("start") : "after " + std::string(kGame[i - 1]));
    if (i > 0) {
      const char* m = kGame[i - 1];
      const int fc = m[0] - 'a' + 1, fr = m[1] - '0', tc = m[2] - 'a' + 1, tr = m[3] - '0';
      expected[tc][tr] = expected[fc][fr];
      expected[fc][fr] = kEmpty;
    }
    ASSERT_EQ(snapshots[i].cells, expected) << "Board does not hold the game's moves";

    // Compared: the 64 squares, x and y 21..459, every visible pixel of
    // each. Left out: the frame around them. Erasing a square of row 8
    // repaints the frame's innermost line y = 20 above it in the square's
    // colour, and the side panel's black outline lies on the frame's right
    // edge x = 463; neither is part of a square. A square's leftmost pixel
    // column, which erasing leaves alone, is compared: no glyph reaches it,
    // so it keeps the square's colour from the board drawing.
    const platform::Picture fresh = FreshDrawing(snapshots[i].cells);
    EXPECT_TRUE(testing_support::SamePixels(snapshots[i].picture, fresh, {21, 21, 459, 459}));
  }
}

}  // namespace
