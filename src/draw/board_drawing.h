// The framed two-tone board with its row digits and column letters.
#pragma once

#include <cstdint>

// [1..8]: 21, 75, 130, ..., 405. Entry i is both the left pixel column of
// the i-th column of squares from the left and the top pixel row of the
// i-th row of squares from the top (index 0 is unused).
extern const std::int16_t SquareOrigin[9];

// Draws the four frame lines, the 64 squares and the labels over whatever
// the screen shows, covering x 17..463, y 17..463 completely.
void DrawBoard();
