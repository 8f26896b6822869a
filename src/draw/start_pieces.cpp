// The 32 glyphs of the start position, drawn once after the board. The
// anchors are fixed: they are the squares the board model's start position
// fills, but the board model itself is not read here.
#include "draw/glyphs.h"

namespace {

// The anchors x of columns a..h and y of rows 1, 2, 7 and 8.
constexpr std::int16_t kA = 47, kB = 102, kC = 157, kD = 212, kE = 267, kF = 322,
                       kG = 377, kH = 432;
constexpr std::int16_t kColumns[8] = {kA, kB, kC, kD, kE, kF, kG, kH};
constexpr std::int16_t kRow1 = 405, kRow2 = 350, kRow7 = 75, kRow8 = 20;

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
