// Code page 857 against Unicode: the Turkish letters, the unused bytes and
// the round trip of every defined byte.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/text/cp857.h"
#include "support/cp857_unicode.h"

namespace {

using platform::UnicodeToCp857;
using testing_support::Cp857ToUnicode;

struct Letter {
  char32_t unicode;
  int byte;
};

// The letters the program's Turkish texts need, with their code page 857 bytes.
constexpr Letter kTurkishLetters[] = {
    {U'Ç', 0x80}, {U'ç', 0x87}, {U'Ğ', 0xA6}, {U'ğ', 0xA7}, {U'İ', 0x98}, {U'ı', 0x8D},
    {U'Ö', 0x99}, {U'ö', 0x94}, {U'Ş', 0x9E}, {U'ş', 0x9F}, {U'Ü', 0x9A}, {U'ü', 0x81},
};

TEST(Cp857Test, TurkishLettersBothWays) {
  for (const Letter& l : kTurkishLetters) {
    EXPECT_EQ(UnicodeToCp857(l.unicode), l.byte) << "U+" << std::hex << static_cast<int>(l.unicode);
    EXPECT_EQ(Cp857ToUnicode(static_cast<std::uint8_t>(l.byte)), l.unicode)
        << "byte 0x" << std::hex << l.byte;
  }
}

TEST(Cp857Test, AsciiMapsToItself) {
  for (char32_t c = 0; c < 0x80; ++c) {
    EXPECT_EQ(UnicodeToCp857(c), static_cast<int>(c));
    EXPECT_EQ(Cp857ToUnicode(static_cast<std::uint8_t>(c)), c);
  }
}

TEST(Cp857Test, CharactersOutsideTheCodePageHaveNoByte) {
  // The euro sign came only with code page 858; of Latin Extended-A the code
  // page has just the Turkish letters; the control bytes are controls, not
  // the smiley pictures of the PC's screen font.
  for (const char32_t c : {U'€', U'Ā', U'Ġ', U'Ő', U'☺', U'\uFFFD', U'\U0001F600'}) {
    EXPECT_EQ(UnicodeToCp857(c), -1) << "U+" << std::hex << static_cast<int>(c);
  }
}

TEST(Cp857Test, UnusedBytesGiveZeroAndNothingMapsToThem) {
  for (const int byte : {0xD5, 0xE7, 0xF2}) {
    EXPECT_EQ(Cp857ToUnicode(static_cast<std::uint8_t>(byte)), 0U) << "byte 0x" << std::hex << byte;
  }
  int unused = 0;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    unused += Cp857ToUnicode(static_cast<std::uint8_t>(byte)) == 0;
  }
  EXPECT_EQ(unused, 3);
}

TEST(Cp857Test, EveryDefinedByteRoundTrips) {
  for (int byte = 1; byte <= 0xFF; ++byte) {
    const char32_t c = Cp857ToUnicode(static_cast<std::uint8_t>(byte));
    if (c == 0) continue;
    EXPECT_EQ(UnicodeToCp857(c), byte) << "byte 0x" << std::hex << byte;
  }
}

}  // namespace
