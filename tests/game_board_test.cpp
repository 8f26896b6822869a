// The board model: the start position and the way from pixel coordinates
// back to board indices.
#include <gtest/gtest.h>

#include "game/board.h"

namespace {

class BoardModelTest : public ::testing::Test {
 protected:
  void SetUp() override { Game = {}; }
};

TEST_F(BoardModelTest, StartPosition) {
  // A board left dirty by an earlier game is wiped where no piece starts.
  for (int c = 1; c <= 8; ++c) {
    for (int r = 1; r <= 8; ++r) Board[c][r] = 9;
  }
  InitBoard();

  const PieceCode black_back[9] = {0, 12, 13, 14, 15, 16, 14, 13, 12};
  const PieceCode white_back[9] = {0, 2, 3, 4, 5, 6, 4, 3, 2};
  int pieces = 0;
  for (int c = 1; c <= 8; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(Board[c][1], black_back[c]);
    EXPECT_EQ(Board[c][2], kBlackPawn);
    for (int r = 3; r <= 6; ++r) EXPECT_EQ(Board[c][r], kEmpty) << "row " << r;
    EXPECT_EQ(Board[c][7], kWhitePawn);
    EXPECT_EQ(Board[c][8], white_back[c]);
    for (int r = 1; r <= 8; ++r) pieces += Board[c][r] != kEmpty;
  }
  EXPECT_EQ(pieces, 32);
  // Queens on d, kings on e, for both colours.
  EXPECT_EQ(Board[4][1], kBlackQueen);
  EXPECT_EQ(Board[5][1], kBlackKing);
  EXPECT_EQ(Board[4][8], kWhiteQueen);
  EXPECT_EQ(Board[5][8], kWhiteKing);
}

// The one place the tests state the tables; the others name squares by them.
TEST(SquareTables, AreTheirOwnConstants) {
  // Not the drawing origins: column a's centre is 47 and row 8's top 20,
  // though the drawn squares begin at 21.
  EXPECT_EQ(ColumnX[1], 47);
  EXPECT_EQ(RowY[8], 20);
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(ColumnX[i], 47 + 55 * (i - 1));
    EXPECT_EQ(RowY[i], 20 + 55 * (8 - i));
  }
}

struct IndexCase {
  const char* label;
  std::int16_t x, y;
  std::uint8_t col_before, row_before;
  std::uint8_t col_after, row_after;
};

class PixelToIndexTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(PixelToIndexTest, MatchesOnlyExactTableValues) {
  const IndexCase& c = GetParam();
  ColIndex = c.col_before;
  RowIndex = c.row_before;
  PixelToIndex(c.x, c.y);
  EXPECT_EQ(ColIndex, c.col_after);
  EXPECT_EQ(RowIndex, c.row_after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PixelToIndexTest,
    ::testing::Values(IndexCase{"e7", 267, 75, 0, 0, 5, 7}, IndexCase{"a8", 47, 20, 0, 0, 1, 8},
                      IndexCase{"h1", 432, 405, 0, 0, 8, 1},
                      IndexCase{"x_one_off_keeps_column", 48, 405, 3, 6, 3, 1},
                      IndexCase{"y_one_off_keeps_row", 47, 21, 3, 6, 1, 6},
                      IndexCase{"nothing_at_start_stays_zero", 0, 0, 0, 0, 0, 0},
                      IndexCase{"zero_keeps_earlier_square", 0, 0, 4, 2, 4, 2},
                      // The axes are not interchangeable: 20 is a row's y,
                      // not a column's x, and 47 no row's y.
                      IndexCase{"axes_swapped", 20, 47, 2, 2, 2, 2}),
    [](const auto& case_info) { return std::string(case_info.param.label); });

}  // namespace
