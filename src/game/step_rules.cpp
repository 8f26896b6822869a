// The knight and the king: pieces with a fixed set of steps. Each of the
// eight steps is tested in turn, all of them, whatever stands on the
// destination.
#include "game/step_rules.h"

#include "game/board.h"
#include "vocabulary/signed16.h"

namespace {

constexpr std::int16_t k1 = kSquareSize;  // one square
constexpr std::int16_t k2 = 2 * kSquareSize;

struct Step {
  std::int16_t dx;
  std::int16_t dy;
};

// In the order the rules test them.
constexpr Step kKnightSteps[8] = {{k2, -k1}, {-k2, -k1}, {k2, k1},  {-k2, k1},
                                  {k1, k2},  {-k1, k2},  {k1, -k2}, {-k1, -k2}};
constexpr Step kKingSteps[8] = {{k1, 0},   {k1, k1},   {k1, -k1}, {-k1, 0},
                                {-k1, k1}, {-k1, -k1}, {0, k1},   {0, -k1}};

void TestSteps(const Step (&steps)[8], std::int16_t from_x, std::int16_t from_y, std::int16_t to_x,
               std::int16_t to_y) {
  const std::int16_t dx = Diff16(to_x, from_x);
  const std::int16_t dy = Diff16(to_y, from_y);
  for (const Step& step : steps) {
    if (dx == step.dx && dy == step.dy) MoveValid = 1;
  }
}

}  // namespace

void CheckKnight(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
                 PieceCode /*code*/) {
  MoveValid = 0;
  TestSteps(kKnightSteps, from_x, from_y, to_x, to_y);
}

void CheckKing(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
               PieceCode /*code*/) {
  MoveValid = 0;
  TestSteps(kKingSteps, from_x, from_y, to_x, to_y);
}
