// The move test: finds the piece on the source square and hands the move to
// the rule of that piece's kind. The verdict is left in MoveValid.
#include "game/check_move.h"

#include <array>

#include "game/board.h"
#include "game/line_rules.h"
#include "game/pawn_rules.h"
#include "game/step_rules.h"

namespace {

bool InTable(std::int16_t value, const std::array<std::int16_t, 9>& table) {
  for (int i = 1; i <= 8; ++i) {
    if (value == table[i]) return true;
  }
  return false;
}

// A coordinate no entry has set yet is 0 and names no square. Such a move is
// refused before any rule runs: the source lookup would read a cell the move
// does not name, the diagonal searches would never end, and a move made from
// it would leave Board and the screen disagreeing.
bool NamesSquares(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y) {
  return InTable(from_x, ColumnX) && InTable(from_y, RowY) && InTable(to_x, ColumnX) &&
         InTable(to_y, RowY);
}

}  // namespace

void CheckMove(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y) {
  MoveValid = 0;
  if (!NamesSquares(from_x, from_y, to_x, to_y)) return;
  PixelToIndex(from_x, from_y);
  const PieceCode piece = Board[ColIndex][RowIndex];
  switch (piece) {
    case kWhitePawn: CheckPawn(from_x, from_y, to_x, to_y, piece); break;
    case kBlackPawn: CheckBlackPawn(from_x, from_y, to_x, to_y, piece); break;
    case kWhiteRook:
    case kBlackRook: CheckRook(from_x, from_y, to_x, to_y, piece); break;
    case kWhiteKnight:
    case kBlackKnight: CheckKnight(from_x, from_y, to_x, to_y, piece); break;
    case kWhiteBishop:
    case kBlackBishop: CheckBishop(from_x, from_y, to_x, to_y, piece); break;
    case kWhiteQueen:
    case kBlackQueen: CheckQueen(from_x, from_y, to_x, to_y, piece); break;
    case kWhiteKing:
    case kBlackKing: CheckKing(from_x, from_y, to_x, to_y, piece); break;
    default:  // an empty square: the move stays refused
      break;
  }
}
