// The game state, the start position and the way back from pixel
// coordinates to board indices.
#include "game/board.h"

GameState Game = {};

namespace {

// Both back rows, a..h; written in the order a and h, b and g, c and f,
// d, e, as the board was always set up.
void SetBackRow(std::uint8_t row, PieceCode rook, PieceCode knight, PieceCode bishop,
                PieceCode queen, PieceCode king) {
  Board[1][row] = rook;
  Board[8][row] = rook;
  Board[2][row] = knight;
  Board[7][row] = knight;
  Board[3][row] = bishop;
  Board[6][row] = bishop;
  Board[4][row] = queen;
  Board[5][row] = king;
}

}  // namespace

void InitBoard() {
  for (int column = 1; column <= 8; ++column) {
    for (int row = 1; row <= 8; ++row) Board[column][row] = kEmpty;
  }
  for (int column = 1; column <= 8; ++column) {
    Board[column][2] = kBlackPawn;
    Board[column][7] = kWhitePawn;
  }
  SetBackRow(1, kBlackRook, kBlackKnight, kBlackBishop, kBlackQueen, kBlackKing);
  SetBackRow(8, kWhiteRook, kWhiteKnight, kWhiteBishop, kWhiteQueen, kWhiteKing);
}

// Only exact table values count. A value that names no column or row leaves
// that index as the last conversion that matched left it (0 at start).
void PixelToIndex(std::int16_t x, std::int16_t y) {
  for (std::uint8_t column = 1; column <= 8; ++column) {
    if (x == ColumnX[column]) {
      ColIndex = column;
      break;
    }
  }
  for (std::uint8_t row = 1; row <= 8; ++row) {
    if (y == RowY[row]) {
      RowIndex = row;
      break;
    }
  }
}
