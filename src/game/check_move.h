// The move test: whether the move from one square to another may be made,
// by the rule of the piece on the source square. The verdict is left in
// MoveValid: 1 when the move may be made.
//
// CheckMove and each piece's rule (pawn_rules.h, step_rules.h,
// line_rules.h) start from a refusal (MoveValid 0), run all of their tests
// and set MoveValid to 1 on every test that holds; nothing sets it back.
#pragma once

#include <cstdint>

// First refuses a move with a coordinate that names no square (0 until an
// entry sets it), then hands the move to the rule of the source square's
// piece; a move from an empty square stays refused.
void CheckMove(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y);
