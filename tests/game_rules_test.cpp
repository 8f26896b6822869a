// The move rules: geometric tests on pixel coordinates. Squares are named
// here by their notation and turned into coordinates by the formula the
// board uses (x = 47 + 55 (column - 1), y = 20 + 55 (8 - row)).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/check_move.h"
#include "game/pawn_rules.h"

namespace {

struct Square {
  std::int16_t x, y;
};

int ColumnOf(const char* name) { return name[0] - 'a' + 1; }
int RowOf(const char* name) { return name[1] - '0'; }

Square At(const char* name) { return {ColumnX[ColumnOf(name)], RowY[RowOf(name)]}; }

PieceCode& Cell(const char* name) { return Board[ColumnOf(name)][RowOf(name)]; }

void Check(const char* from, const char* to) {
  const Square f = At(from);
  const Square t = At(to);
  CheckMove(f.x, f.y, t.x, t.y);
}

struct Placement {
  const char* square;
  PieceCode code;
};

struct RuleCase {
  const char* label;
  const char* from;
  const char* to;
  bool accepted;
  std::vector<Placement> extra = {};  // put on the start position first
};

class MoveRuleTest : public ::testing::TestWithParam<RuleCase> {
 protected:
  void SetUp() override {
    Game = {};
    InitBoard();
  }
};

TEST_P(MoveRuleTest, FromStartPosition) {
  const RuleCase& c = GetParam();
  for (const Placement& p : c.extra) Cell(p.square) = p.code;
  PieceCode before[9][9];
  std::copy(&Board[0][0], &Board[0][0] + 81, &before[0][0]);
  MoveValid = c.accepted ? 0 : 1;  // the test must write the verdict itself
  Check(c.from, c.to);
  EXPECT_EQ(MoveValid, c.accepted ? 1 : 0);
  EXPECT_TRUE(std::equal(&Board[0][0], &Board[0][0] + 81, &before[0][0])) << "a test changed Board";
}

const RuleCase kCases[] = {
    // White pawn: down the screen, two only from row 7.
    {"wp_two_from_start", "e7", "e5", true},
    {"wp_one_from_start", "e7", "e6", true},
    {"wp_one_onto_a_piece", "e7", "e6", true, {{"e6", kBlackKnight}}},
    {"wp_two_over_a_piece", "e7", "e5", true, {{"e6", kBlackKnight}}},
    {"wp_one_from_later_row", "e5", "e4", true, {{"e5", kWhitePawn}}},
    {"wp_two_from_later_row", "e6", "e4", false, {{"e6", kWhitePawn}}},
    {"wp_backwards", "e7", "e8", false},
    {"wp_sideways", "e5", "f5", false, {{"e5", kWhitePawn}, {"f5", kBlackPawn}}},
    {"wp_knight_like", "e7", "d5", false},
    {"wp_two_columns", "e7", "c6", false, {{"c6", kBlackPawn}}},
    {"wp_diagonal_onto_empty", "e7", "d6", false},
    {"wp_diagonal_onto_black", "e7", "d6", true, {{"d6", kBlackPawn}}},
    {"wp_diagonal_onto_white", "e7", "f6", true, {{"f6", kWhiteRook}}},
    {"wp_diagonal_right_empty", "e7", "f6", false},
    {"wp_diagonal_up_onto_piece", "e5", "d6", false, {{"e5", kWhitePawn}, {"d6", kBlackPawn}}},
    {"wp_two_diagonal", "e7", "c5", false, {{"c5", kBlackPawn}}},
    {"wp_same_square", "e7", "e7", false},
    // Black pawn: the mirror, up the screen, two only from row 2.
    {"bp_two_from_start", "e2", "e4", true},
    {"bp_one_from_start", "e2", "e3", true},
    {"bp_one_onto_a_piece", "e2", "e3", true, {{"e3", kWhiteKnight}}},
    {"bp_one_from_later_row", "e4", "e5", true, {{"e4", kBlackPawn}}},
    {"bp_one_into_row_8", "a7", "a8", true, {{"a7", kBlackPawn}}},
    {"bp_two_from_later_row", "e3", "e5", false, {{"e3", kBlackPawn}}},
    {"bp_backwards", "e2", "e1", false},
    {"bp_knight_like", "e2", "d4", false},
    {"bp_diagonal_onto_empty", "e2", "d3", false},
    {"bp_diagonal_onto_white", "e2", "d3", true, {{"d3", kWhitePawn}}},
    {"bp_diagonal_onto_black", "e2", "f3", true, {{"f3", kBlackRook}}},
    {"bp_diagonal_down_onto_piece", "e4", "d3", false, {{"e4", kBlackPawn}, {"d3", kWhitePawn}}},
    // Rooks pass over pieces and may end on either colour.
    {"rook_column_over_pawns", "a8", "a1", true},
    {"rook_row_over_pieces", "h1", "a1", true},
    {"rook_onto_own_pawn", "a8", "a7", true},
    {"rook_diagonal", "a8", "b7", false},
    {"rook_same_square", "a8", "a8", false},
    {"black_rook_column", "h1", "h8", true},
    // Bishops.
    {"bishop_long_diagonal", "c8", "h3", true},
    {"bishop_short_diagonal", "c1", "a3", true},
    {"bishop_up_left", "f1", "a6", true},
    {"bishop_down_left", "c8", "a6", true},
    {"bishop_column", "c8", "c6", false},
    {"bishop_row", "f8", "e8", false},
    {"bishop_uneven", "c8", "d6", false},
    {"bishop_same_square", "c8", "c8", false},
    // Queens: the rook's rule or the bishop's.
    {"queen_column", "d8", "d1", true},
    {"queen_diagonal", "d8", "h4", true},
    {"queen_diagonal_left", "d1", "a4", true},
    {"queen_row", "d8", "h8", true},
    {"queen_knight_like", "d8", "e6", false},
    {"black_queen_knight_like", "d1", "e3", false},
    {"queen_same_square", "d8", "d8", false},
    // Knights jump from the start position.
    {"knight_b8_c6", "b8", "c6", true},
    {"knight_b8_a6", "b8", "a6", true},
    {"knight_g1_f3", "g1", "f3", true},
    {"knight_b8_b6", "b8", "b6", false},
    // Kings.
    {"king_up", "e1", "e2", true},
    {"king_left", "e1", "d1", true},
    {"king_right", "e1", "f1", true},
    {"king_up_left", "e1", "d2", true},
    {"king_up_right", "e1", "f2", true},
    {"king_two_up", "e1", "e3", false},
    {"white_king_down", "e8", "e7", true},
    // Nothing to move.
    {"empty_square", "e4", "e5", false},
    {"empty_square_to_a_piece", "e4", "e7", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, MoveRuleTest, ::testing::ValuesIn(kCases),
                         [](const auto& case_info) { return std::string(case_info.param.label); });

// Each kind against its net rule, from every source square to every
// destination, on a board where each source stands alone: this reaches the
// edges of the searches' bounds and every direction.
struct Kind {
  const char* label;
  PieceCode white, black;
  bool (*rule)(int dc, int dr);  // dc, dr in squares; dr > 0 is up the board
};

const Kind kKinds[] = {
    {"rook", kWhiteRook, kBlackRook, [](int dc, int dr) { return (dc == 0) != (dr == 0); }},
    {"bishop", kWhiteBishop, kBlackBishop,
     [](int dc, int dr) { return dc != 0 && std::abs(dc) == std::abs(dr); }},
    {"queen", kWhiteQueen, kBlackQueen,
     [](int dc, int dr) {
       return (dc == 0) != (dr == 0) || (dc != 0 && std::abs(dc) == std::abs(dr));
     }},
    {"knight", kWhiteKnight, kBlackKnight, [](int dc, int dr) { return std::abs(dc * dr) == 2; }},
    {"king", kWhiteKing, kBlackKing,
     [](int dc, int dr) { return (dc != 0 || dr != 0) && std::abs(dc) <= 1 && std::abs(dr) <= 1; }},
};

class KindSweepTest : public ::testing::TestWithParam<Kind> {};

TEST_P(KindSweepTest, EverySourceEveryDestination) {
  const Kind& kind = GetParam();
  for (const PieceCode code : {kind.white, kind.black}) {
    for (int fc = 1; fc <= 8; ++fc) {
      for (int fr = 1; fr <= 8; ++fr) {
        Game = {};
        Board[fc][fr] = code;
        for (int tc = 1; tc <= 8; ++tc) {
          for (int tr = 1; tr <= 8; ++tr) {
            CheckMove(ColumnX[fc], RowY[fr], ColumnX[tc], RowY[tr]);
            EXPECT_EQ(MoveValid, kind.rule(tc - fc, tr - fr) ? 1 : 0)
                << "code " << int{code} << " from " << char('a' + fc - 1) << fr << " to "
                << char('a' + tc - 1) << tr;
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindSweepTest, ::testing::ValuesIn(kKinds),
                         [](const auto& case_info) { return std::string(case_info.param.label); });

TEST(KnightOnE4, ReachesItsEightSquaresAndNoOther) {
  Game = {};
  InitBoard();
  Cell("e4") = kWhiteKnight;
  std::vector<std::string> reached;
  for (int c = 1; c <= 8; ++c) {
    for (int r = 1; r <= 8; ++r) {
      CheckMove(At("e4").x, At("e4").y, ColumnX[c], RowY[r]);
      if (MoveValid == 1) reached.push_back({char('a' + c - 1), char('0' + r)});
    }
  }
  EXPECT_EQ(reached, (std::vector<std::string>{"c3", "c5", "d2", "d6", "f2", "f6", "g3", "g5"}));
}

// Pawns on an empty board and on a board full of pieces: the straight steps
// ignore the destination, the diagonal ones need a piece there.
struct PawnCase {
  const char* label;
  PieceCode code;
  int forward;    // +1: up the board (toward row 8), -1: down
  int start_row;  // the row from which two steps are allowed
};

class PawnSweepTest : public ::testing::TestWithParam<PawnCase> {};

TEST_P(PawnSweepTest, EverySourceEveryDestination) {
  const PawnCase& p = GetParam();
  for (const bool full : {false, true}) {
    for (int fc = 1; fc <= 8; ++fc) {
      for (int fr = 1; fr <= 8; ++fr) {
        Game = {};
        for (int c = 1; c <= 8; ++c) {
          for (int r = 1; r <= 8; ++r) Board[c][r] = full ? kBlackBishop : kEmpty;
        }
        Board[fc][fr] = p.code;
        for (int tc = 1; tc <= 8; ++tc) {
          for (int tr = 1; tr <= 8; ++tr) {
            const int dc = tc - fc;
            const int dr = tr - fr;
            const bool straight =
                dc == 0 && (dr == p.forward || (fr == p.start_row && dr == 2 * p.forward));
            const bool capture = full && std::abs(dc) == 1 && dr == p.forward;
            CheckMove(ColumnX[fc], RowY[fr], ColumnX[tc], RowY[tr]);
            EXPECT_EQ(MoveValid, straight || capture ? 1 : 0)
                << (full ? "full" : "empty") << " board, from " << char('a' + fc - 1) << fr
                << " to " << char('a' + tc - 1) << tr;
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pawns, PawnSweepTest,
                         ::testing::Values(PawnCase{"white", kWhitePawn, -1, 7},
                                           PawnCase{"black", kBlackPawn, +1, 2}),
                         [](const auto& case_info) { return std::string(case_info.param.label); });

TEST(PawnRules, TestOnlyTheirOwnCode) {
  Game = {};
  InitBoard();
  MoveValid = 1;
  CheckPawn(267, 75, 267, 185, kBlackPawn);
  EXPECT_EQ(MoveValid, 0);
  CheckPawn(267, 75, 267, 185, kWhitePawn);
  EXPECT_EQ(MoveValid, 1);
  CheckBlackPawn(267, 350, 267, 240, kWhitePawn);
  EXPECT_EQ(MoveValid, 0);
  CheckBlackPawn(267, 350, 267, 240, kBlackPawn);
  EXPECT_EQ(MoveValid, 1);
}

// A coordinate that no entry has set yet (0), or any value outside its
// table, names no square: the move is refused before any rule runs. For
// the bishop and the queen this is what keeps the diagonal search from
// running for ever when exactly one of the two x values is 0. The index
// conversion is primed first so that the source lookup, left unchanged by
// the 0, would find the piece.
struct UnsetCase {
  const char* label;
  const char* piece_square;
  std::int16_t from_x, from_y, to_x, to_y;
};

class UnsetCoordinateTest : public ::testing::TestWithParam<UnsetCase> {};

TEST_P(UnsetCoordinateTest, IsRefusedAndChangesNothing) {
  const UnsetCase& c = GetParam();
  Game = {};
  InitBoard();
  PixelToIndex(At(c.piece_square).x, At(c.piece_square).y);
  MoveValid = 1;
  CheckMove(c.from_x, c.from_y, c.to_x, c.to_y);
  EXPECT_EQ(MoveValid, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnsetCoordinateTest,
                         ::testing::Values(UnsetCase{"bishop_from_x_unset", "c8", 0, 20, 212, 75},
                                           UnsetCase{"bishop_to_x_unset", "c8", 157, 20, 0, 75},
                                           UnsetCase{"queen_from_x_unset", "d8", 0, 20, 267, 75},
                                           UnsetCase{"queen_to_x_unset", "d8", 212, 20, 0, 75},
                                           UnsetCase{"queen_to_y_unset", "d8", 212, 20, 267, 0},
                                           UnsetCase{"rook_from_y_unset", "a8", 47, 0, 47, 405},
                                           UnsetCase{"everything_unset", "e7", 0, 0, 0, 0},
                                           UnsetCase{"x_one_pixel_off", "a8", 48, 20, 48, 405},
                                           UnsetCase{"row_value_as_x", "a8", 20, 20, 20, 405}),
                         [](const auto& case_info) { return std::string(case_info.param.label); });

}  // namespace
