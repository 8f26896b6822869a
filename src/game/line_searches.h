// The searches along a row, a column and the four diagonals that the rook,
// bishop and queen share. Each hit sets `flag` to 1; nothing sets it back.
#pragma once

#include <cstdint>

namespace game_detail {

void SearchRowAndColumn(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x,
                        std::int16_t to_y, std::uint8_t& flag);
void SearchDiagonals(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
                     std::uint8_t& flag);

}  // namespace game_detail
