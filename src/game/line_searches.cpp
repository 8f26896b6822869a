// Row, column and diagonal searches, kept this way on purpose: a
// byte step counter, every step made also after a hit, and bounds that are
// pixel distances rather than square counts.
#include "game/line_searches.h"

#include "vocabulary/signed16.h"
#include "vocabulary/squares.h"

namespace game_detail {

namespace {

// The outer coordinates of the board: columns a and h, rows 8 and 1.
constexpr std::int16_t kLeftX = ColumnX[1];
constexpr std::int16_t kRightX = ColumnX[8];
constexpr std::int16_t kTopY = RowY[8];
constexpr std::int16_t kBottomY = RowY[1];
constexpr int kStep = kSquareSize;

// The bound is the pixel distance to the last column or row on the
// destination's side, halved: a signed 16-bit quotient used as an unsigned
// byte. It is at least the number of squares on that side, so every square
// is reached; the extra steps find nothing.
std::uint8_t Bound(std::int16_t distance) {
  return static_cast<std::uint8_t>(static_cast<std::int16_t>(distance / 2));
}

// for i = 1 to n: both directions are tested at every step.
void SearchLine(std::int16_t from, std::int16_t to, std::uint8_t n, std::uint8_t& flag) {
  if (n < 1) return;
  std::uint8_t i = 0;
  do {
    ++i;
    if (Sum16(from, kStep * i) == to || Sum16(from, -kStep * i) == to) flag = 1;
  } while (i != n);
}

// repeat i := i + 1; test; until the destination's column is reached. The
// search stops only there: with a column that is not 55 pixels times a
// whole number away it would never end, which is why CheckMove refuses
// coordinates that name no square before any search runs.
void SearchDiagonal(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
                    int step_x, int step_y, std::uint8_t& flag) {
  std::uint8_t i = 0;
  do {
    i = static_cast<std::uint8_t>(i + 1);
    if (Sum16(from_x, step_x * i) == to_x && Sum16(from_y, step_y * i) == to_y) flag = 1;
  } while (Sum16(from_x, step_x * i) != to_x);
}

}  // namespace

void SearchRowAndColumn(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x,
                        std::int16_t to_y, std::uint8_t& flag) {
  if (to_y == from_y) {
    const std::uint8_t n =
        to_x > from_x ? Bound(Diff16(kRightX, from_x)) : Bound(Diff16(from_x, kLeftX));
    SearchLine(from_x, to_x, n, flag);
  }
  if (to_x == from_x) {
    const std::uint8_t n =
        to_y > from_y ? Bound(Diff16(kBottomY, from_y)) : Bound(Diff16(from_y, kTopY));
    SearchLine(from_y, to_y, n, flag);
  }
}

void SearchDiagonals(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
                     std::uint8_t& flag) {
  if (to_y > from_y) {  // destination lower on the screen
    if (to_x > from_x) SearchDiagonal(from_x, from_y, to_x, to_y, kStep, kStep, flag);
    if (to_x < from_x) SearchDiagonal(from_x, from_y, to_x, to_y, -kStep, kStep, flag);
  }
  if (to_y < from_y) {
    if (to_x > from_x) SearchDiagonal(from_x, from_y, to_x, to_y, kStep, -kStep, flag);
    if (to_x < from_x) SearchDiagonal(from_x, from_y, to_x, to_y, -kStep, -kStep, flag);
  }
}

}  // namespace game_detail
