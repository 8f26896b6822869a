// Square notation: each character alone; a coordinate nothing sets keeps
// its value, whichever player set it last.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/board.h"
#include "platform/console.h"

namespace {

FieldText Text(std::string_view s) {
  FieldText t;
  t.length = static_cast<std::uint8_t>(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) t.chars[i] = static_cast<std::uint8_t>(s[i]);
  return t;
}

struct ParseCase {
  const char* label;
  std::string_view text;
  std::int16_t x_before, y_before;
  std::int16_t x_after, y_after;
};

const ParseCase kCases[] = {
    {"e7", "e7", 0, 0, 267, 75},
    {"either_order", "7e", 0, 0, 267, 75},
    {"a1", "a1", 0, 0, 47, 405},
    {"h8", "h8", 0, 0, 432, 20},
    {"two_letters_last_wins", "ab", 157, 295, 102, 295},
    {"two_digits_last_wins", "18", 157, 295, 157, 20},
    {"capital_sets_nothing", "E7", 322, 130, 322, 75},
    {"nine_sets_nothing", "e9", 322, 130, 267, 130},
    {"zero_sets_nothing", "0b", 322, 130, 102, 130},
    {"letter_past_h", "i4", 322, 130, 322, 240},
    {"unknown_letters", "xx", 322, 130, 322, 130},
    {"spaces", "  ", 322, 130, 322, 130},
    {"quit_word", "mt", 322, 130, 322, 130},
    {"cp857_letters", "\x87\x9f", 322, 130, 322, 130},  // ç ş
    // White typed e7 earlier; black's 2x then names e2.
    {"keeps_other_players_column", "2x", 267, 75, 267, 350},
    {"never_set_stays_zero", "e9", 0, 0, 267, 0},
};

class ParseSquareTest : public ::testing::TestWithParam<ParseCase> {
 protected:
  void SetUp() override { Game = {}; }
};

TEST_P(ParseSquareTest, SourceVariantWritesOnlyFrom) {
  const ParseCase& c = GetParam();
  FromX = c.x_before;
  FromY = c.y_before;
  ToX = 432;
  ToY = 405;
  ParseSquareFrom(Text(c.text));
  EXPECT_EQ(FromX, c.x_after);
  EXPECT_EQ(FromY, c.y_after);
  EXPECT_EQ(ToX, 432);
  EXPECT_EQ(ToY, 405);
}

TEST_P(ParseSquareTest, DestinationVariantWritesOnlyTo) {
  const ParseCase& c = GetParam();
  ToX = c.x_before;
  ToY = c.y_before;
  FromX = 432;
  FromY = 405;
  ParseSquareTo(Text(c.text));
  EXPECT_EQ(ToX, c.x_after);
  EXPECT_EQ(ToY, c.y_after);
  EXPECT_EQ(FromX, 432);
  EXPECT_EQ(FromY, 405);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseSquareTest, ::testing::ValuesIn(kCases),
                         [](const auto& case_info) { return std::string(case_info.param.label); });

TEST(ParseSquareAllKnown, EveryLetterAndDigit) {
  Game = {};
  for (char letter = 'a'; letter <= 'h'; ++letter) {
    for (char digit = '1'; digit <= '8'; ++digit) {
      const char s[2] = {letter, digit};
      ParseSquareFrom(Text({s, 2}));
      EXPECT_EQ(FromX, 47 + 55 * (letter - 'a')) << letter << digit;
      EXPECT_EQ(FromY, 20 + 55 * ('8' - digit)) << letter << digit;
    }
  }
}

}  // namespace
