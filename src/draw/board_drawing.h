// The framed two-tone board with its row digits and column letters.
#pragma once

#include <array>
#include <cstdint>

#include "vocabulary/squares.h"

// [1..8]: 21, 75, 130, ..., 405. Entry i is both the left pixel column of
// the i-th column of squares from the left and the top pixel row of the
// i-th row of squares from the top (index 0 is unused). Entries 2..8 are
// the grid lines; the first is 21, not 20, so that the squares start
// inside the frame's black line at 20. Column a and row 8 are therefore 54
// pixels wide and tall, and their bars share the pixel line 75 with column
// b and row 7, where the later bar wins.
inline constexpr std::array<std::int16_t, 9> SquareOrigin = [] {
  std::array<std::int16_t, 9> origin{};
  for (int i = 1; i <= 8; ++i) {
    origin[i] = static_cast<std::int16_t>(kBoardEdge + kSquareSize * (i - 1));
  }
  origin[1] = kBoardEdge + 1;
  return origin;
}();

// Draws the four frame lines, the 64 squares and the labels over whatever
// the screen shows, covering x 17..463, y 17..463 completely.
void DrawBoard();
