// The board is drawn once, at start-up. Afterwards the colour of each
// square lives only on the screen: erasing a square and drawing a knight
// read it back from there.
#include "draw/board_drawing.h"

#include <string_view>

#include "draw/glyphs.h"
#include "platform/graphics.h"

// The first entry is 21, not 20, so that the squares start inside the
// frame's black line at 20; the others are 20 + 55 * (i - 1). Column a and
// row 8 are therefore 54 pixels wide and tall, and their bars share the
// pixel line 75 with column b and row 7, where the later bar wins.
const std::int16_t SquareOrigin[9] = {0, 21, 75, 130, 185, 240, 295, 350, 405};

namespace {

// [1..8] the row digits, [9..16] the column letters.
constexpr std::string_view BoardLabels[17] = {
    "", "1", "2", "3", "4", "5", "6", "7", "8",
    "A", "B", "C", "D", "E", "F", "G", "H"};

std::int16_t Offset(std::int16_t base, int delta) {
  return static_cast<std::int16_t>(base + delta);
}

}  // namespace

std::uint8_t Shade = 0;

void DrawBoard() {
  // Four nested outlines, from the inside out.
  SetColor(0);
  Rectangle(20, 20, 460, 460);
  SetColor(8);
  Rectangle(19, 19, 461, 461);
  SetColor(7);
  Rectangle(18, 18, 462, 462);
  SetColor(8);
  Rectangle(17, 17, 463, 463);
  // The colour of all labels; nothing below changes it.
  SetColor(15);

  for (int i = 1; i <= 8; ++i) {  // columns, left to right
    Shade = (i % 2 == 1) ? 7 : 8;
    for (int j = 1; j <= 8; ++j) {  // rows, top to bottom
      if (i == 1) {
        OutTextXY(10, Offset(SquareOrigin[j], 25), BoardLabels[9 - j]);
      }
      if (j == 8) {
        OutTextXY(Offset(SquareOrigin[i], 25), 465, BoardLabels[8 + i]);
        OutTextXY(Offset(SquareOrigin[i], 25), 7, BoardLabels[8 + i]);
      }
      // Toggled before each square: an odd column starts dark grey at the
      // top, an even one light grey, so a8 is dark and a1 light.
      Shade = (Shade == 7) ? 8 : 7;
      SetFillStyle(kSolidFill, Shade);
      Bar(SquareOrigin[i], SquareOrigin[j], Offset(SquareOrigin[i], 54),
          Offset(SquareOrigin[j], 54));
    }
  }
}
