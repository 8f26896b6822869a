// Sums and differences of 16-bit screen values, wrapping at 16 bits as the
// program's integers always have. With coordinates of the board they stay far
// inside the range; the wrapping only matters for values that name no
// square. The move rules compute with these, and the drawing places its
// shapes at offsets from an anchor with them.
#pragma once

#include <cstdint>

constexpr std::int16_t Sum16(std::int16_t a, int b) { return static_cast<std::int16_t>(a + b); }

constexpr std::int16_t Diff16(std::int16_t a, std::int16_t b) {
  return static_cast<std::int16_t>(a - b);
}
