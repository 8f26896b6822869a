// The rook's, the bishop's and the queen's move rules, which CheckMove
// hands their moves to: along a row or column, along a diagonal, and
// either. They pass over whatever stands between; the code is not looked at.
#pragma once

#include <cstdint>

#include "vocabulary/piece_code.h"

void CheckRook(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
               PieceCode code);
void CheckBishop(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
                 PieceCode code);
void CheckQueen(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
                PieceCode code);
