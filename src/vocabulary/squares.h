// Where the squares lie on the screen. The board's grid lines are 55 pixels
// apart on both axes, from the frame's innermost line at x = 20 and y = 20.
// A square is named by two pixel values: the x of its column's centre line,
// 27 pixels right of the column's left grid line, and the y of its row's top
// grid line. Columns a..h run left to right, rows 8..1 top to bottom. The
// move rules compare these values in steps of 55; the glyphs are drawn at
// them.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::int16_t kSquareSize = 55;    // from one grid line to the next
inline constexpr std::int16_t kBoardEdge = 20;     // the first grid line, x and y
inline constexpr std::int16_t kColumnCentre = 27;  // a column's centre from its left line

namespace squares_detail {

constexpr std::array<std::int16_t, 9> Table(int first, int step) {
  std::array<std::int16_t, 9> table{};
  for (int i = 1; i <= 8; ++i) table[i] = static_cast<std::int16_t>(first + step * (i - 1));
  return table;
}

}  // namespace squares_detail

// ColumnX[column], column 1..8 = a..h: 47, 102, ..., 432.
// RowY[row], row 1..8 from the bottom of the screen: 405, 350, ..., 20.
// Index 0 names no square and holds 0.
inline constexpr std::array<std::int16_t, 9> ColumnX =
    squares_detail::Table(kBoardEdge + kColumnCentre, kSquareSize);
inline constexpr std::array<std::int16_t, 9> RowY =
    squares_detail::Table(kBoardEdge + 7 * kSquareSize, -kSquareSize);
