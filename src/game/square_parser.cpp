// Square notation: each of the two typed characters is looked at by
// itself. A letter a..h sets the x coordinate, a digit 1..8 the y; any
// other byte sets nothing, and a coordinate no character sets keeps its
// value from an earlier entry of either player.
#include "game/square_parser.h"

#include "game/board.h"

namespace {

void ParseChar(std::uint8_t ch, std::int16_t& x, std::int16_t& y) {
  if (ch >= 'a' && ch <= 'h') {
    x = ColumnX[ch - 'a' + 1];
  } else if (ch >= '1' && ch <= '8') {
    y = RowY[ch - '0'];
  }
}

// The turn controller passes only texts of two characters; a shorter text
// is read only as far as it goes.
void ParseSquare(const FieldText& text, std::int16_t& x, std::int16_t& y) {
  for (std::uint8_t i = 0; i < text.length && i < 2; ++i) ParseChar(text.chars[i], x, y);
}

}  // namespace

void ParseSquareFrom(const FieldText& text) { ParseSquare(text, FromX, FromY); }

void ParseSquareTo(const FieldText& text) { ParseSquare(text, ToX, ToY); }
