// The twelve piece glyphs, square erasing and the start pieces. A glyph is
// placed by its square's anchor: the x of the column's centre line and the
// y of the row's top edge (the board's ColumnX and RowY values).
#pragma once

#include <cstdint>

#include "vocabulary/piece_code.h"

// The row below a square's anchor where its own colour can always be read
// back: two rows below the lowest pixel of every glyph, inside the square.
inline constexpr int kSquareColourRow = 47;

void DrawWhitePawn(std::int16_t x, std::int16_t y);
void DrawWhiteRook(std::int16_t x, std::int16_t y);
void DrawWhiteKnight(std::int16_t x, std::int16_t y);
void DrawWhiteBishop(std::int16_t x, std::int16_t y);
void DrawWhiteQueen(std::int16_t x, std::int16_t y);
void DrawWhiteKing(std::int16_t x, std::int16_t y);
void DrawBlackPawn(std::int16_t x, std::int16_t y);
void DrawBlackRook(std::int16_t x, std::int16_t y);
void DrawBlackKnight(std::int16_t x, std::int16_t y);
void DrawBlackBishop(std::int16_t x, std::int16_t y);
void DrawBlackQueen(std::int16_t x, std::int16_t y);
void DrawBlackKing(std::int16_t x, std::int16_t y);

// The member of the family that belongs to `code`; nothing for any other.
void DrawPieceGlyph(PieceCode code, std::int16_t x, std::int16_t y);

void EraseSquare(std::int16_t x, std::int16_t y);
void DrawStartPieces();
