// The game state: the 8x8 board of piece codes, the two tables that tie a
// square to the screen, the move being entered and the verdict of its test.
// A square is named by pixels: the x of its column's centre line and the y
// of its row's top edge.
#pragma once

#include <cstdint>

#include "game/piece_code.h"

// Board[column][row], both 1..8 (index 0 is unused): column 1..8 is a..h
// from the left, row 1..8 the digit from the bottom of the screen.
extern PieceCode Board[9][9];

extern const std::int16_t ColumnX[9];  // [1..8]: 47, 102, ..., 432
extern const std::int16_t RowY[9];     // [1..8]: 405, 350, ..., 20

// The move being entered: one set for both players, 0 until first set.
extern std::int16_t FromX, FromY, ToX, ToY;
extern std::uint8_t ColIndex, RowIndex;
extern std::uint8_t MoveValid;

void InitBoard();
void PixelToIndex(std::int16_t x, std::int16_t y);

// Square-notation parser: two characters to pixel coordinates.
struct FieldText;
// ParseSquare, source variant (FromX, FromY) and destination variant (ToX, ToY).
void ParseSquareFrom(const FieldText& text);
void ParseSquareTo(const FieldText& text);

// Move rules: each starts from a refusal (MoveValid 0), runs all of its
// tests and sets MoveValid to 1 on every test that holds. CheckMove first
// refuses a move with a coordinate that names no square (0 until an entry
// sets it), then hands the move to the rule of the source square's piece.
// The black pawn's rule is the white pawn's mirror: up the screen, two rows
// only from row 2.
void CheckMove(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x,
               std::int16_t to_y);
void CheckPawn(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x,
               std::int16_t to_y, PieceCode code);
void CheckBlackPawn(std::int16_t from_x, std::int16_t from_y,
                    std::int16_t to_x, std::int16_t to_y, PieceCode code);
void CheckRook(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x,
               std::int16_t to_y, PieceCode code);
void CheckKnight(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x,
                 std::int16_t to_y, PieceCode code);
void CheckBishop(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x,
                 std::int16_t to_y, PieceCode code);
void CheckQueen(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x,
                std::int16_t to_y, PieceCode code);
void CheckKing(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x,
               std::int16_t to_y, PieceCode code);

// Move execution: Board and screen; the source and the destination square
// are erased, the piece drawn on the destination.
void MakeMove(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x,
              std::int16_t to_y);

// Everything above back to zero, as at process start.
void ResetGame();
