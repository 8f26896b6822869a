// Repainting a square empty. The square's colour is read back from the
// screen two rows below the lowest pixel any glyph reaches, so it is found
// whether a piece stands there or not.
#include "draw/glyphs.h"

#include "platform/graphics/graphics.h"
#include "vocabulary/signed16.h"

// The bar is 54 x 55 pixels from x-26 to x+27 and y to y+54. In columns
// b..h it leaves the square's leftmost pixel column as it was (no glyph
// reaches it, so it always shows the square's colour); in row 8, whose
// anchor y is 20, it also paints the frame's black line above the square.
// The drawing colour is not touched.
void EraseSquare(std::int16_t x, std::int16_t y) {
  const auto Shade = static_cast<std::uint8_t>(GetPixel(x, Sum16(y, kSquareColourRow)) & 0xFF);
  SetFillStyle(kSolidFill, Shade);
  Bar(Sum16(x, -26), y, Sum16(x, 27), Sum16(y, 54));
}
