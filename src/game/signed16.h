// The move rules compute in signed 16-bit integers, as the old program did:
// sums and differences wrap at 16 bits. With coordinates of the board they
// stay far inside the range; the wrapping only matters for values that name
// no square.
#pragma once

#include <cstdint>

namespace game_detail {

constexpr std::int16_t Sum16(std::int16_t a, int b) {
  return static_cast<std::int16_t>(a + b);
}

constexpr std::int16_t Diff16(std::int16_t a, std::int16_t b) {
  return static_cast<std::int16_t>(a - b);
}

}  // namespace game_detail
