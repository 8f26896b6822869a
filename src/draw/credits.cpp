// The panel shown once at start-up, on the freshly opened black screen,
// until a key is pressed. Nothing clears it: the board and the side panel
// drawn afterwards cover it completely.
#include <algorithm>
#include <cstddef>
#include <string_view>

#include "draw/panels.h"
#include "platform/console/console.h"
#include "platform/graphics/graphics.h"

namespace {

// A text of at most 60 characters; a longer one is cut to its first 60.
struct CreditText {
  static constexpr std::size_t kCapacity = 60;
  std::uint8_t length = 0;
  char chars[kCapacity] = {};

  void Assign(std::string_view text) {
    const std::size_t n = std::min(text.size(), kCapacity);
    std::copy_n(text.data(), n, chars);
    length = static_cast<std::uint8_t>(n);
  }
  std::string_view View() const { return {chars, length}; }
};

// Code page 857 bytes: 0x87 c-cedilla, 0x8D dotless i, 0x94 o-umlaut,
// 0x9F s-cedilla, 0xA7 g-breve. Literals are split after each escape so a
// following letter cannot be read as another hex digit. The lines start at
// x = 80, 120 and 140 and stay inside the panel's black outline (last
// interior column 586) with at most 60, 58 and 55 characters.

// "Satranç - iki oyuncu sırayla oynar, beyaz başlar"
// (Chess - two players take turns, white begins)
// clang-format off
constexpr std::string_view kLine1 =
    "Satran\x87" " - iki oyuncu s\x8D" "rayla oynar, beyaz ba\x9F" "lar";
// "Taşın karesini ve hedef kareyi yazınız, örneğin e2 ve e4"
// (Type the piece's square and the target square, for example e2 and e4)
constexpr std::string_view kLine2 =
    "Ta\x9F\x8D" "n karesini ve hedef kareyi yaz\x8D" "n\x8D" "z, \x94" "rne\xA7" "in e2 ve e4";
// "Her kareden sonra Enter; çıkmak için "mt" yazınız"
// (Enter after each square; to quit type "mt")
constexpr std::string_view kLine3 =
    "Her kareden sonra Enter; \x87\x8D" "kmak i\x87" "in \"mt\" yaz\x8D" "n\x8D" "z";
// "Devam için bir tuşa basınız..." (Press a key to continue...)
constexpr std::string_view kLine4 =
    "Devam i\x87" "in bir tu\x9F" "a bas\x8D" "n\x8D" "z...";
// clang-format on

}  // namespace

void ShowCredits() {
  // Edges from the outside in: dark grey, light grey, dark grey, then a
  // black outline around the dark grey interior.
  SetFillStyle(kSolidFill, 8);
  Bar(40, 20, 590, 300);
  SetFillStyle(kSolidFill, 7);
  Bar(41, 21, 589, 299);
  SetFillStyle(kSolidFill, 8);
  Bar(42, 22, 588, 298);
  SetColor(0);
  Rectangle(43, 23, 587, 297);

  // The four lines' holders; nothing of them is kept after the panel.
  CreditText CreditLine1, CreditLine2, CreditLine3, CreditLine4;
  CreditLine1.Assign(kLine1);
  CreditLine2.Assign(kLine2);
  CreditLine3.Assign(kLine3);
  CreditLine4.Assign(kLine4);

  SetColor(1);
  OutTextXY(80, 80, CreditLine1.View());
  OutTextXY(120, 100, CreditLine2.View());
  OutTextXY(140, 120, CreditLine3.View());
  OutTextXY(170, 180, CreditLine4.View());

  ReadKey();  // any key; it is not used
}
