// The game state: the 8x8 board of piece codes, the two tables that tie a
// square to the screen, the move being entered and the verdict of its test;
// the start position, and the way back from a square's pixels to the
// board's indices. A square is named by pixels: the x of its column's
// centre line and the y of its row's top edge.
#pragma once

#include <cstdint>

#include "vocabulary/piece_code.h"
#include "vocabulary/squares.h"

// All of the game's state, zero at process start (Game = {} makes it so
// again). The names below reach into it, so that the code reads Board and
// FromX as the state itself.
struct GameState {
  // Board[column][row], both 1..8 (index 0 is unused): column 1..8 is a..h
  // from the left, row 1..8 the digit from the bottom of the screen.
  PieceCode Board[9][9];
  // The move being entered: one set for both players, 0 until first set.
  std::int16_t FromX, FromY, ToX, ToY;
  // The indices the last PixelToIndex found.
  std::uint8_t ColIndex, RowIndex;
  // The verdict of the last move test: 1 when the move may be made.
  std::uint8_t MoveValid;
};
extern GameState Game;

inline PieceCode (&Board)[9][9] = Game.Board;
inline std::int16_t& FromX = Game.FromX;
inline std::int16_t& FromY = Game.FromY;
inline std::int16_t& ToX = Game.ToX;
inline std::int16_t& ToY = Game.ToY;
inline std::uint8_t& ColIndex = Game.ColIndex;
inline std::uint8_t& RowIndex = Game.RowIndex;
inline std::uint8_t& MoveValid = Game.MoveValid;

// Empties Board and sets up the start position: white in rows 7 and 8,
// black in rows 1 and 2.
void InitBoard();
// Sets ColIndex and RowIndex to the column whose ColumnX is x and the row
// whose RowY is y; a value that names none leaves its index as it was.
void PixelToIndex(std::int16_t x, std::int16_t y);
