/*
 * Compares pictures pixel by pixel and words the outcome for gtest. One scan asks a callback which
 * colour each pixel of an area should have; the one-colour, picture-to-picture, outline and text
 * checks just build such a callback and hand it over. A wanted value below zero is a rule, not a
 * colour.
 */
#include "support/picture_check.h"

#include <string>

#include "platform/text/fonts.h"

namespace testing_support {

namespace {

constexpr int kShown = 4;  // differing pixels named in a message

// Pixels lie row by row, so (3, 2) is at 2 * kScreenWidth + 3. An x past the right edge would read
// from the next row.
int At(const platform::Picture& p, int x, int y) {
  return p[static_cast<std::size_t>(y * platform::kScreenWidth + x)];
}

}  // namespace

::testing::AssertionResult PixelsAre(const platform::Picture& got, const Area& area,
                                     const WantedColour& want) {
  long differing = 0;
  std::string first;
  for (int y = area.y1; y <= area.y2; ++y) {
    for (int x = area.x1; x <= area.x2; ++x) {
      const int wanted = want(x, y);
      const int found = At(got, x, y);
      if (wanted == kAnyColour || found == wanted) continue;
      // The sum in NotColour undoes itself: for colour 7 it gives -9, and -2 - -9 is 7 again. Only
      // a pixel found in that colour counts as differing.
      if (wanted < kAnyColour && found != -2 - wanted) continue;
      // Counting goes on past this limit, so the message gives the full total.
      if (differing < kShown) {
        first += (differing == 0 ? "; first at (" : "; (") + std::to_string(x) + ", " +
                 std::to_string(y) + "): got " + std::to_string(found) + ", want " +
                 (wanted < kAnyColour ? "any but " + std::to_string(-2 - wanted)
                                      : std::to_string(wanted));
      }
      ++differing;
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << differing << (differing == 1 ? " pixel differs" : " pixels differ") << " in x "
         << area.x1 << ".." << area.x2 << ", y " << area.y1 << ".." << area.y2 << first
         << (differing > kShown ? "; ..." : "");
}

::testing::AssertionResult PixelsAre(const platform::Picture& got, const Area& area, int colour) {
  return PixelsAre(got, area, [colour](int, int) { return colour; });
}

::testing::AssertionResult SamePixels(const platform::Picture& got, const platform::Picture& want,
                                      const Area& area,
                                      const std::function<bool(int x, int y)>& skip) {
  // `skip` is empty by default, and calling an empty std::function throws, so it is tested first.
  return PixelsAre(got, area,
                   [&](int x, int y) { return skip && skip(x, y) ? -1 : At(want, x, y); });
}

::testing::AssertionResult OutlineIs(const platform::Picture& got, const Area& area, int colour) {
  return PixelsAre(got, area, [&](int x, int y) {
    const bool edge = x == area.x1 || x == area.x2 || y == area.y1 || y == area.y2;
    return edge ? colour : -1;
  });
}

::testing::AssertionResult TextIs(const platform::Picture& got, int x, int y, std::string_view text,
                                  int ink, int paper) {
  // Three bytes at x = 100 cover 100..123. An empty text gives x2 < x1, so the scan visits nothing
  // and succeeds.
  const Area cells{x, y, x + 8 * static_cast<int>(text.size()) - 1, y + 7};
  return PixelsAre(got, cells, [&](int px, int py) {
    const auto byte = static_cast<std::uint8_t>(text[static_cast<std::size_t>((px - x) / 8)]);
    // The top bit is the leftmost pixel: px - x = 10 falls in the second byte, under mask 0x20.
    const bool on = (platform::Font8x8Glyph(byte)[py - y] & (0x80 >> ((px - x) % 8))) != 0;
    return on ? ink : paper == kAnyColour ? NotColour(ink) : paper;
  });
}

}  // namespace testing_support
