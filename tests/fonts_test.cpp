// The two bitmap fonts: blank where nothing is to be seen, a glyph of its
// own for every character of the code page, and the 8x8 font's spacing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/text/cp857.h"
#include "platform/text/fonts.h"
#include "support/cp857_unicode.h"

namespace {

struct FontUnderTest {
  const char* name;
  int rows;
  const std::uint8_t* (*glyph)(std::uint8_t);
};

constexpr FontUnderTest kFonts[] = {
    {"8x8", 8, platform::Font8x8Glyph},
    {"8x16", 16, platform::Font8x16Glyph},
};

// A glyph's rows; the 8x8 font's fill the first half.
using Glyph = std::array<std::uint8_t, 16>;

Glyph Rows(const FontUnderTest& font, int byte) {
  const std::uint8_t* g = font.glyph(static_cast<std::uint8_t>(byte));
  Glyph rows{};
  std::copy(g, g + font.rows, rows.begin());
  return rows;
}

bool IsBlank(const FontUnderTest& font, int byte) {
  for (const std::uint8_t row : Rows(font, byte)) {
    if (row != 0) return false;
  }
  return true;
}

std::string Name(int byte) {
  char text[32];
  std::snprintf(
      text, sizeof text, "byte 0x%02X (U+%04X)", byte,
      static_cast<unsigned>(testing_support::Cp857ToUnicode(static_cast<std::uint8_t>(byte))));
  return text;
}

// The bytes that stand for something visible: printable ASCII and every
// defined byte of the upper half except the no-break space.
std::vector<int> VisibleBytes() {
  std::vector<int> bytes;
  for (int b = 0x21; b <= 0x7E; ++b) bytes.push_back(b);
  for (int b = 0x80; b <= 0xFE; ++b) {
    if (testing_support::Cp857ToUnicode(static_cast<std::uint8_t>(b)) != 0) bytes.push_back(b);
  }
  return bytes;
}

constexpr char32_t kTurkishLetters[] = {U'Ç', U'ç', U'Ğ', U'ğ', U'İ', U'ı',
                                        U'Ö', U'ö', U'Ş', U'ş', U'Ü', U'ü'};

TEST(FontsTest, SpaceNulAndUnusedBytesAreBlank) {
  for (const FontUnderTest& font : kFonts) {
    for (const int byte : {0x00, 0x20, 0xD5, 0xE7, 0xF2, 0xFF}) {
      EXPECT_TRUE(IsBlank(font, byte)) << font.name << " " << Name(byte);
    }
  }
}

TEST(FontsTest, PrintableAsciiAndTurkishLettersAreDrawn) {
  for (const FontUnderTest& font : kFonts) {
    for (int byte = 0x21; byte <= 0x7E; ++byte) {
      EXPECT_FALSE(IsBlank(font, byte)) << font.name << " " << Name(byte);
    }
    for (const char32_t letter : kTurkishLetters) {
      const int byte = platform::UnicodeToCp857(letter);
      ASSERT_GE(byte, 0x80);
      EXPECT_FALSE(IsBlank(font, byte)) << font.name << " " << Name(byte);
    }
  }
}

// Catches a glyph left out, copied for another or drawn in the wrong cell:
// ı must not look like i, nor İ like I, nor a double box line like a single.
TEST(FontsTest, EveryVisibleCharacterHasAGlyphOfItsOwn) {
  for (const FontUnderTest& font : kFonts) {
    std::map<Glyph, int> first_byte_of;
    for (const int byte : VisibleBytes()) {
      const auto [it, inserted] = first_byte_of.emplace(Rows(font, byte), byte);
      EXPECT_TRUE(inserted) << font.name << ": " << Name(byte) << " looks like "
                            << Name(it->second);
    }
  }
}

// Graphics texts put their glyphs 8 pixels apart; the clear last column
// keeps neighbours from touching. Only the box-drawing and block characters
// (U+2500..U+259F) reach it, to join up.
TEST(FontsTest, Font8x8LeavesTheRightmostColumnClear) {
  const FontUnderTest& font = kFonts[0];
  for (const int byte : VisibleBytes()) {
    const char32_t c = testing_support::Cp857ToUnicode(static_cast<std::uint8_t>(byte));
    if (c >= 0x2500 && c <= 0x259F) continue;
    for (const std::uint8_t row : Rows(font, byte)) {
      EXPECT_EQ(row & 1, 0) << Name(byte);
    }
  }
}

}  // namespace
