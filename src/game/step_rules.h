// The knight's and the king's move rules, which CheckMove hands their moves
// to: a fixed set of eight steps each. The code is not looked at.
#pragma once

#include <cstdint>

#include "vocabulary/piece_code.h"

void CheckKnight(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
                 PieceCode code);
void CheckKing(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
               PieceCode code);
