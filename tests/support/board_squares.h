// The board's squares as the tests know them: which colour each square
// is, and which pixels of it are visible.
#pragma once

#include "support/area.h"

namespace testing_support {

inline constexpr int kLightSquare = 7;  // light grey
inline constexpr int kDarkSquare = 8;   // dark grey

// The colour of the square in `column` (a = 1) and `row` (1..8), read off
// the board as it stands: a8 at the top left is dark, a1 light.
inline int SquareColour(int column, int row) {
  constexpr int L = kLightSquare, D = kDarkSquare;
  // kColours[8 - row][column - 1]
  constexpr int kColours[8][8] = {
      {D, L, D, L, D, L, D, L},  // 8
      {L, D, L, D, L, D, L, D},  // 7
      {D, L, D, L, D, L, D, L},  // 6
      {L, D, L, D, L, D, L, D},  // 5
      {D, L, D, L, D, L, D, L},  // 4
      {L, D, L, D, L, D, L, D},  // 3
      {D, L, D, L, D, L, D, L},  // 2
      {L, D, L, D, L, D, L, D},  // 1
  };
  return kColours[8 - row][column - 1];
}

// The first and last visible pixel of column c (a = 1) across, and of the
// c-th row from the top (row 8 = 1) down: column a and row 8 are 54 pixels
// (21..74), the others 55, as the later bar wins on the shared line 75.
constexpr int SquareFirst(int c) { return c == 1 ? 21 : 20 + 55 * (c - 1); }
constexpr int SquareLast(int c) { return 20 + 55 * (c - 1) + 54; }

// The visible pixels of the square in `column` and `row` (1..8).
constexpr Area SquareArea(int column, int row) {
  return {SquareFirst(column), SquareFirst(9 - row), SquareLast(column), SquareLast(9 - row)};
}

// The colour of the square under pixel (x, y) of the board's 21..459, or
// -1 outside the squares.
inline int SquareColourAt(int x, int y) {
  if (x < 21 || x > 459 || y < 21 || y > 459) return -1;
  const int column = x < 75 ? 1 : (x - 20) / 55 + 1;
  const int from_top = y < 75 ? 1 : (y - 20) / 55 + 1;
  return SquareColour(column, 9 - from_top);
}

}  // namespace testing_support
