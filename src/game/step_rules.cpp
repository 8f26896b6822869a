// The knight and the king: pieces with a fixed set of steps. Each of the
// eight steps is tested in turn, all of them, whatever stands on the
// destination.
#include "game/board.h"
#include "game/signed16.h"

using game_detail::Diff16;

namespace {

struct Step {
  std::int16_t dx;
  std::int16_t dy;
};

// In the order the old program tested them.
constexpr Step kKnightSteps[8] = {{110, -55}, {-110, -55}, {110, 55},  {-110, 55},
                                  {55, 110},  {-55, 110},  {55, -110}, {-55, -110}};
constexpr Step kKingSteps[8] = {{55, 0},  {55, 55},  {55, -55}, {-55, 0},
                                {-55, 55}, {-55, -55}, {0, 55},  {0, -55}};

void TestSteps(const Step (&steps)[8], std::int16_t from_x, std::int16_t from_y,
               std::int16_t to_x, std::int16_t to_y) {
  const std::int16_t dx = Diff16(to_x, from_x);
  const std::int16_t dy = Diff16(to_y, from_y);
  for (const Step& step : steps) {
    if (dx == step.dx && dy == step.dy) MoveValid = 1;
  }
}

}  // namespace

void CheckKnight(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x,
                 std::int16_t to_y, PieceCode /*code*/) {
  MoveValid = 0;
  TestSteps(kKnightSteps, from_x, from_y, to_x, to_y);
}

void CheckKing(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x,
               std::int16_t to_y, PieceCode /*code*/) {
  MoveValid = 0;
  TestSteps(kKingSteps, from_x, from_y, to_x, to_y);
}
