// The pawns. The white pawn starts on row 7 and advances down the screen;
// the black pawn's rule is its exact mirror, from row 2 up the screen. A
// straight step does not look at the destination or the square passed over;
// a diagonal step is a capture and needs a piece, of either colour, on the
// destination.
#include "game/pawn_rules.h"

#include "game/board.h"
#include "vocabulary/signed16.h"

namespace {

constexpr int kOneRow = kSquareSize;

// `forward` is +55 for white (down the screen) and -55 for black (up).
void TestPawn(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
              std::int16_t start_y, int forward) {
  if (to_x == from_x) {
    if (from_y == start_y && to_y == Sum16(from_y, 2 * forward)) MoveValid = 1;
    if (from_y == start_y && to_y == Sum16(from_y, forward)) MoveValid = 1;
    if (from_y != start_y && to_y == Sum16(from_y, forward)) MoveValid = 1;
  }
  PixelToIndex(to_x, to_y);
  if (Board[ColIndex][RowIndex] != kEmpty) {
    if (to_x == Sum16(from_x, kOneRow) && to_y == Sum16(from_y, forward)) MoveValid = 1;
    if (to_x == Sum16(from_x, -kOneRow) && to_y == Sum16(from_y, forward)) MoveValid = 1;
  }
}

}  // namespace

void CheckPawn(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
               PieceCode code) {
  MoveValid = 0;
  if (code != kWhitePawn) return;
  TestPawn(from_x, from_y, to_x, to_y, /*start_y=*/RowY[7], kOneRow);
}

void CheckBlackPawn(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y,
                    PieceCode code) {
  MoveValid = 0;
  if (code != kBlackPawn) return;
  TestPawn(from_x, from_y, to_x, to_y, /*start_y=*/RowY[2], -kOneRow);
}
