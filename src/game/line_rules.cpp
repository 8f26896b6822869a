// The rook, bishop and queen: pieces that move along a line and pass over
// whatever stands between source and destination.
#include "game/line_rules.h"

#include "game/board.h"
#include "game/line_searches.h"

using game_detail::SearchDiagonals;
using game_detail::SearchRowAndColumn;

// Net rule: the destination lies in the source's row or column and is not
// the source itself.
void CheckRook(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
               PieceCode /*code*/) {
  MoveValid = 0;
  SearchRowAndColumn(from_x, from_y, to_x, to_y, MoveValid);
}

// Net rule: |dx| = |dy| and neither is 0.
void CheckBishop(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
                 PieceCode /*code*/) {
  MoveValid = 0;
  SearchDiagonals(from_x, from_y, to_x, to_y, MoveValid);
}

// The rook's searches set MoveValid, the bishop's the queen's own flag; the
// two are joined at the end.
void CheckQueen(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
                PieceCode /*code*/) {
  MoveValid = 0;
  SearchRowAndColumn(from_x, from_y, to_x, to_y, MoveValid);
  std::uint8_t diagonal_valid = 0;
  SearchDiagonals(from_x, from_y, to_x, to_y, diagonal_valid);
  if (MoveValid == 1 || diagonal_valid == 1) MoveValid = 1;
}
