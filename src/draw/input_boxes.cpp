// The four input boxes beside the board. Each is a one-pixel outline 26 x 25
// around a black interior 24 x 23; the console cursor echoes the typed
// square into the interior. The turns pass green for the box about to be
// read and light grey for the others, and redrawing always empties a box.
#include "draw/panels.h"

#include "platform/graphics.h"

namespace {

void DrawInputBox(std::int16_t left, std::int16_t top, std::uint8_t color) {
  SetColor(color);
  Rectangle(left, top, static_cast<std::int16_t>(left + 25), static_cast<std::int16_t>(top + 24));
  SetFillStyle(kSolidFill, 0);
  Bar(static_cast<std::int16_t>(left + 1), static_cast<std::int16_t>(top + 1),
      static_cast<std::int16_t>(left + 24), static_cast<std::int16_t>(top + 23));
}

}  // namespace

void DrawWhiteFromBox(std::uint8_t color) { DrawInputBox(475, 123, color); }
void DrawWhiteToBox(std::uint8_t color) { DrawInputBox(524, 123, color); }
void DrawBlackFromBox(std::uint8_t color) { DrawInputBox(475, 218, color); }
void DrawBlackToBox(std::uint8_t color) { DrawInputBox(524, 218, color); }
