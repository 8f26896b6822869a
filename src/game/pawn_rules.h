// The pawns' move rules. CheckMove hands a pawn's move to its colour's
// rule, with the code found on the source square; each rule refuses any
// other code. The white pawn advances down the screen, two rows only from
// row 7; the black pawn's rule is its mirror: up the screen, two rows only
// from row 2.
#pragma once

#include <cstdint>

#include "vocabulary/piece_code.h"

void CheckPawn(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
               PieceCode code);
void CheckBlackPawn(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
                    PieceCode code);
