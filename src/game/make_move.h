// Move execution: Board and screen; the source and the destination square
// are erased, the piece drawn on the destination.
#pragma once

#include <cstdint>

void MakeMove(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y);
