// The 32 glyphs of the start position, drawn once after the board. The
// anchors are fixed: they are the squares the board model's start position
// fills, but the board model itself is not read here.
#include "draw/glyphs.h"
#include "vocabulary/squares.h"

namespace {

// The anchors x of columns a..h and y of rows 1, 2, 7 and 8.
constexpr std::int16_t kA = ColumnX[1], kB = ColumnX[2], kC = ColumnX[3], kD = ColumnX[4],
                       kE = ColumnX[5], kF = ColumnX[6], kG = ColumnX[7], kH = ColumnX[8];
constexpr std::int16_t kColumns[8] = {kA, kB, kC, kD, kE, kF, kG, kH};
constexpr std::int16_t kRow1 = RowY[1], kRow2 = RowY[2], kRow7 = RowY[7], kRow8 = RowY[8];

}  // namespace

void DrawStartPieces() {
  for (const std::int16_t x : kColumns) DrawWhitePawn(x, kRow7);
  DrawWhiteRook(kA, kRow8);
  DrawWhiteRook(kH, kRow8);
  DrawWhiteKnight(kB, kRow8);
  DrawWhiteKnight(kG, kRow8);
  DrawWhiteBishop(kC, kRow8);
  DrawWhiteBishop(kF, kRow8);
  DrawWhiteQueen(kD, kRow8);
  DrawWhiteKing(kE, kRow8);

  for (const std::int16_t x : kColumns) DrawBlackPawn(x, kRow2);
  DrawBlackRook(kA, kRow1);
  DrawBlackRook(kH, kRow1);
  DrawBlackKnight(kB, kRow1);
  DrawBlackKnight(kG, kRow1);
  DrawBlackBishop(kC, kRow1);
  DrawBlackBishop(kF, kRow1);
  DrawBlackQueen(kD, kRow1);
  DrawBlackKing(kE, kRow1);
}
