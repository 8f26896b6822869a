// The game state and the two tables that tie a square to the screen, the
// start position and the way back from pixel coordinates to board indices.
#include "game/board.h"

PieceCode Board[9][9] = {};

// Index 0 of both tables names no square and is never read.
const std::int16_t ColumnX[9] = {0, 47, 102, 157, 212, 267, 322, 377, 432};
const std::int16_t RowY[9] = {0, 405, 350, 295, 240, 185, 130, 75, 20};

std::int16_t FromX = 0;
std::int16_t FromY = 0;
std::int16_t ToX = 0;
std::int16_t ToY = 0;
std::uint8_t ColIndex = 0;
std::uint8_t RowIndex = 0;
std::uint8_t MoveValid = 0;

namespace {

// Both back rows, a..h; written in the order a and h, b and g, c and f,
// d, e, as the board was always set up.
void SetBackRow(std::uint8_t row, PieceCode rook, PieceCode knight,
                PieceCode bishop, PieceCode queen, PieceCode king) {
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

void ResetGame() {
  for (auto& column : Board) {
    for (auto& cell : column) cell = kEmpty;
  }
  FromX = 0;
  FromY = 0;
  ToX = 0;
  ToY = 0;
  ColIndex = 0;
  RowIndex = 0;
  MoveValid = 0;
}
