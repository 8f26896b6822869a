// The board is drawn once, at start-up. Afterwards the colour of each
// square lives only on the screen: erasing a square and drawing a knight
// read it back from there.
#include "draw/board_drawing.h"

#include <string_view>

#include "platform/graphics/graphics.h"
#include "vocabulary/signed16.h"

namespace {

// [1..8] the row digits, [9..16] the column letters.
constexpr std::string_view BoardLabels[17] = {"",  "1", "2", "3", "4", "5", "6", "7", "8",
                                              "A", "B", "C", "D", "E", "F", "G", "H"};

constexpr std::int16_t kBoardEnd = kBoardEdge + 8 * kSquareSize;  // the last grid line

}  // namespace

void DrawBoard() {
  // Four nested outlines, from the inside out; the innermost lies on the
  // first and the last grid line, 20 and 460.
  constexpr std::uint8_t kFrameColours[4] = {0, 8, 7, 8};
  for (int n = 0; n < 4; ++n) {
    SetColor(kFrameColours[n]);
    Rectangle(Sum16(kBoardEdge, -n), Sum16(kBoardEdge, -n), Sum16(kBoardEnd, n),
              Sum16(kBoardEnd, n));
  }
  // The colour of all labels; nothing below changes it.
  SetColor(15);

  for (int i = 1; i <= 8; ++i) {                // columns, left to right
    std::uint8_t Shade = (i % 2 == 1) ? 7 : 8;  // the colour of the square being drawn
    for (int j = 1; j <= 8; ++j) {              // rows, top to bottom
      if (i == 1) {
        OutTextXY(10, Sum16(SquareOrigin[j], 25), BoardLabels[9 - j]);
      }
      if (j == 8) {
        OutTextXY(Sum16(SquareOrigin[i], 25), 465, BoardLabels[8 + i]);
        OutTextXY(Sum16(SquareOrigin[i], 25), 7, BoardLabels[8 + i]);
      }
      // Toggled before each square: an odd column starts dark grey at the
      // top, an even one light grey, so a8 is dark and a1 light.
      Shade = (Shade == 7) ? 8 : 7;
      SetFillStyle(kSolidFill, Shade);
      Bar(SquareOrigin[i], SquareOrigin[j], Sum16(SquareOrigin[i], 54), Sum16(SquareOrigin[j], 54));
    }
  }
}
