// The four input boxes beside the board. Each is a one-pixel outline 26 x 25
// around a black interior 24 x 23; the console cursor echoes the typed
// square into the interior. The turns pass green for the box about to be
// read and light grey for the others, and redrawing always empties a box.
#include "draw/panels.h"

#include "platform/graphics/graphics.h"
#include "vocabulary/input_boxes.h"
#include "vocabulary/signed16.h"

namespace {

void DrawInputBox(const InputBox& box, std::uint8_t colour) {
  SetColor(colour);
  Rectangle(box.left, box.top, Sum16(box.left, kBoxWidth - 1), Sum16(box.top, kBoxHeight - 1));
  SetFillStyle(kSolidFill, 0);
  Bar(Sum16(box.left, 1), Sum16(box.top, 1), Sum16(box.left, kBoxWidth - 2),
      Sum16(box.top, kBoxHeight - 2));
}

}  // namespace

void DrawWhiteFromBox(std::uint8_t colour) { DrawInputBox(WhiteFromBox, colour); }
void DrawWhiteToBox(std::uint8_t colour) { DrawInputBox(WhiteToBox, colour); }
void DrawBlackFromBox(std::uint8_t colour) { DrawInputBox(BlackFromBox, colour); }
void DrawBlackToBox(std::uint8_t colour) { DrawInputBox(BlackToBox, colour); }
