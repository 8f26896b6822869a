// Carrying out an accepted move: the board model and the two squares on the
// screen. Whatever stood on the destination is overwritten and painted over.
#include "game/make_move.h"

#include "draw/glyphs.h"
#include "game/board.h"

namespace {

bool IsPieceCode(PieceCode code) {
  return (code >= kWhitePawn && code <= kWhiteKing) || (code >= kBlackPawn && code <= kBlackKing);
}

}  // namespace

void MakeMove(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y) {
  PixelToIndex(from_x, from_y);
  const PieceCode piece = Board[ColIndex][RowIndex];
  EraseSquare(from_x, from_y);
  EraseSquare(to_x, to_y);
  // The indices still name the source square: erasing does not touch them.
  Board[ColIndex][RowIndex] = kEmpty;
  DrawPieceGlyph(piece, to_x, to_y);
  PixelToIndex(to_x, to_y);
  if (IsPieceCode(piece)) Board[ColIndex][RowIndex] = piece;
}
