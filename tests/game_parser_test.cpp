// Square notation: each character alone; a coordinate nothing sets keeps
// its value, whichever player set it last.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <tuple>

#include "game/board.h"
#include "game/square_parser.h"
#include "vocabulary/field_text.h"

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

// The two variants differ only in the pair they write: the source variant
// FromX and FromY, the destination variant ToX and ToY. Each must leave the
// other pair alone.
struct Variant {
  const char* label;
  void (*parse)(const FieldText&);
  std::int16_t& x;
  std::int16_t& y;
  std::int16_t& other_x;
  std::int16_t& other_y;
};

const Variant kSource{"source", &ParseSquareFrom, FromX, FromY, ToX, ToY};
const Variant kDestination{"destination", &ParseSquareTo, ToX, ToY, FromX, FromY};

// Test names and failure messages show the case and the variant by name.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.label; }
void PrintTo(const Variant* v, std::ostream* os) { *os << v->label; }

class ParseSquareTest : public ::testing::TestWithParam<std::tuple<ParseCase, const Variant*>> {
 protected:
  void SetUp() override { Game = {}; }
};

TEST_P(ParseSquareTest, WritesOnlyItsOwnPair) {
  const auto& [c, variant] = GetParam();
  variant->x = c.x_before;
  variant->y = c.y_before;
  variant->other_x = 432;
  variant->other_y = 405;
  variant->parse(Text(c.text));
  EXPECT_EQ(variant->x, c.x_after);
  EXPECT_EQ(variant->y, c.y_after);
  EXPECT_EQ(variant->other_x, 432);
  EXPECT_EQ(variant->other_y, 405);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseSquareTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(&kSource, &kDestination)),
                         [](const auto& case_info) {
                           return std::string(std::get<0>(case_info.param).label) + "_" +
                                  std::get<1>(case_info.param)->label;
                         });

TEST(ParseSquareAllKnown, EveryLetterAndDigit) {
  Game = {};
  for (char letter = 'a'; letter <= 'h'; ++letter) {
    for (char digit = '1'; digit <= '8'; ++digit) {
      const char s[2] = {letter, digit};
      ParseSquareFrom(Text({s, 2}));
      EXPECT_EQ(FromX, ColumnX[letter - 'a' + 1]) << letter << digit;
      EXPECT_EQ(FromY, RowY[digit - '0']) << letter << digit;
    }
  }
}

}  // namespace
