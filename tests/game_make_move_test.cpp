// Move execution on the start position drawn into the in-memory picture:
// the board model and the two squares on the screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "draw/board_drawing.h"
#include "draw/glyphs.h"
#include "game/board.h"
#include "game/check_move.h"
#include "game/make_move.h"
#include "platform/display/memory/memory_display.h"
#include "support/board_squares.h"
#include "support/picture_check.h"
#include "support/run_program.h"

namespace {

using testing_support::Area;
using testing_support::PixelAt;
using testing_support::PixelsAre;
using testing_support::SquareArea;
using testing_support::SquareColour;

int CountColour(const platform::Picture& p, Area a, int colour) {
  int n = 0;
  for (int y = a.y1; y <= a.y2; ++y) {
    for (int x = a.x1; x <= a.x2; ++x) n += PixelAt(p, x, y) == colour;
  }
  return n;
}

class MakeMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::OpenTestGraphics(display_);
    Game = {};
    InitBoard();
    DrawBoard();
    DrawStartPieces();
    before_ = platform::Screen();
  }

  // Every pixel outside the given squares is as it was before the move.
  void ExpectUnchangedOutside(Area a, Area b) const {
    EXPECT_TRUE(testing_support::SamePixels(
        platform::Screen(), before_, testing_support::kWholeScreen,
        [&](int x, int y) { return a.Contains(x, y) || b.Contains(x, y); }))
        << "outside the two squares";
  }

  platform::MemoryDisplay display_;
  platform::Picture before_{};
};

TEST_F(MakeMoveTest, PawnAdvance) {
  MakeMove(267, 75, 267, 185);  // e7 to e5
  EXPECT_EQ(Board[5][7], kEmpty);
  EXPECT_EQ(Board[5][5], kWhitePawn);
  // The indices are left on the destination.
  EXPECT_EQ(ColIndex, 5);
  EXPECT_EQ(RowIndex, 5);

  const platform::Picture& now = platform::Screen();
  const Area e7 = SquareArea(5, 7);
  const Area e5 = SquareArea(5, 5);
  EXPECT_TRUE(PixelsAre(now, e7, SquareColour(5, 7))) << "e7 is not bare";
  EXPECT_EQ(PixelAt(now, 267, 185 + 28), 15);                  // the pawn's body
  EXPECT_EQ(PixelAt(now, 267, 185 + 15), 15);                  // its head
  EXPECT_EQ(PixelAt(now, 267, 185 + 47), SquareColour(5, 5));  // below the glyph
  EXPECT_GT(CountColour(now, e5, 15), 0);
  EXPECT_EQ(CountColour(now, e5, 15) + CountColour(now, e5, SquareColour(5, 5)), e5.Pixels());
  ExpectUnchangedOutside(e7, e5);

  // The emptied square holds nothing to move, also right after the move.
  CheckMove(267, 75, 267, 130);
  EXPECT_EQ(MoveValid, 0);
}

TEST_F(MakeMoveTest, CaptureReplacesWhateverStoodThere) {
  MakeMove(47, 405, 47, 75);  // black rook a1 onto the white pawn on a7
  EXPECT_EQ(Board[1][7], kBlackRook);
  EXPECT_EQ(Board[1][1], kEmpty);

  const platform::Picture& now = platform::Screen();
  const Area a7 = SquareArea(1, 7);
  const Area a1 = SquareArea(1, 1);
  EXPECT_EQ(CountColour(now, a7, 15), 0) << "the white pawn's glyph is still there";
  EXPECT_EQ(PixelAt(now, 47, 75 + 30), 0);  // the rook's upright block, black
  EXPECT_TRUE(PixelsAre(now, a1, SquareColour(1, 1))) << "a1 is not bare";
  ExpectUnchangedOutside(a7, a1);
}

TEST_F(MakeMoveTest, SameSquareLeavesBoardAndPictureAsTheyWere) {
  PieceCode board_before[9][9];
  std::copy(&Board[0][0], &Board[0][0] + 81, &board_before[0][0]);
  MakeMove(377, 405, 377, 405);  // the black knight on g1, erased and drawn again
  EXPECT_TRUE(std::equal(&Board[0][0], &Board[0][0] + 81, &board_before[0][0]));
  EXPECT_TRUE(testing_support::SamePixels(platform::Screen(), before_));
}

TEST_F(MakeMoveTest, ErasingRowEightPaintsTheFrameLineAbove) {
  MakeMove(102, 20, 157, 130);  // white knight b8 to c6
  EXPECT_EQ(Board[2][8], kEmpty);
  EXPECT_EQ(Board[3][6], kWhiteKnight);
  const platform::Picture& now = platform::Screen();
  // The erase bar of b8 reaches x 76..129, y 20..74, over the frame's black
  // line; x = 75 keeps it black.
  EXPECT_TRUE(PixelsAre(now, {76, 20, 129, 20}, SquareColour(2, 8)));
  EXPECT_EQ(PixelAt(now, 75, 20), 0);
  EXPECT_EQ(PixelAt(now, 130, 20), 0);
}

}  // namespace
