// The game state: the 8x8 board of piece codes, the two tables that tie a
// square to the screen, the move being entered and the verdict of its test.
// A square is named by pixels: the x of its column's centre line and the y
// of its row's top edge.
#pragma once

#include <cstdint>

#include "vocabulary/field_text.h"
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

void InitBoard();
void PixelToIndex(std::int16_t x, std::int16_t y);

// Square-notation parser: two characters to pixel coordinates.
// ParseSquare, source variant (FromX, FromY) and destination variant (ToX, ToY).
void ParseSquareFrom(const FieldText& text);
void ParseSquareTo(const FieldText& text);

// Move rules: each starts from a refusal (MoveValid 0), runs all of its
// tests and sets MoveValid to 1 on every test that holds. CheckMove first
// refuses a move with a coordinate that names no square (0 until an entry
// sets it), then hands the move to the rule of the source square's piece.
// The black pawn's rule is the white pawn's mirror: up the screen, two rows
// only from row 2.
void CheckMove(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y);
void CheckPawn(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
               PieceCode code);
void CheckBlackPawn(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
                    PieceCode code);
void CheckRook(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
               PieceCode code);
void CheckKnight(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
                 PieceCode code);
void CheckBishop(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
                 PieceCode code);
void CheckQueen(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
                PieceCode code);
void CheckKing(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
               PieceCode code);

// Move execution: Board and screen; the source and the destination square
// are erased, the piece drawn on the destination.
void MakeMove(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y);
