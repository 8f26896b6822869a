// The right-hand panel: five nested outlines around a dark grey interior,
// the players' headings, the notation hints, the "->" marks between each
// player's two input boxes and the two-line hint on how to quit. It draws
// no input box; the turns draw those before every prompt.
#include <string_view>

#include "draw/panels.h"
#include "platform/graphics/graphics.h"

namespace {

struct PanelText {
  std::int16_t x, y;
  std::string_view text;
};

// In drawing order. The quit hint is broken inside the word "pencereye"
// (window); the first window is the source box.
constexpr PanelText kPanelTexts[] = {
    {475, 80, "1.Oyuncu(Beyaz)"},       {475, 100, "Notasyon Giris:"},
    {475, 110, "(E7->E5 seklinde)"},    {505, 133, "->"},
    {475, 260, "cikis icin ilk pence"}, {475, 270, "reye \"mt\" yaziniz"},
    {475, 170, "2.Oyuncu(Siyah)"},      {475, 190, "Notasyon Giris:"},
    {475, 200, "(E2-E4 seklinde)"},     {505, 228, "->"},
};

}  // namespace

void DrawSidePanel() {
  // The outermost line, x = 463, is the board frame's outermost right line
  // too; drawn later, the panel leaves it black.
  SetColor(0);
  Rectangle(463, 16, 639, 464);
  SetColor(8);
  Rectangle(464, 17, 638, 463);
  SetColor(7);
  Rectangle(465, 18, 637, 462);
  SetColor(8);
  Rectangle(466, 19, 636, 461);
  SetColor(0);  // stays the colour of all the texts
  Rectangle(467, 20, 635, 460);
  SetFillStyle(kSolidFill, 8);
  Bar(468, 21, 634, 459);
  for (const PanelText& t : kPanelTexts) OutTextXY(t.x, t.y, t.text);
}
