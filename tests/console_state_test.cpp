// What the console and its line editor hold when the program waits, after
// each way the waits before it ended: the keys left, the second half of an
// extended key, the cursor, the line buffer that Ctrl-D and Ctrl-F bring
// back, and what the prompted box shows. Played through the whole program.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/board.h"
#include "platform/console/console.h"
#include "platform/display/memory/memory_display.h"
#include "platform/text/fonts.h"
#include "support/picture_check.h"
#include "support/run_program.h"

namespace {

using platform::Key;

// Whether the cells from pixel (left, top) on show `text` echoed (light
// grey 8x16 glyphs on black) and the cell after it is black, as far as the
// box's interior (right edge `last_x`) reaches.
::testing::AssertionResult EchoIs(const platform::Picture& p, int left, int top, int last_x,
                                  std::string_view text) {
  return testing_support::PixelsAre(p, {left, top, last_x, top + 15}, [&](int x, int y) {
    const auto cell = static_cast<std::size_t>((x - left) / 8);
    if (cell >= text.size()) return 0;
    const std::uint8_t* glyph = platform::Font8x16Glyph(static_cast<std::uint8_t>(text[cell]));
    return (glyph[y - top] & (0x80 >> ((x - left) % 8))) != 0 ? 7 : 0;
  });
}

std::string LineBuffer() {
  return {reinterpret_cast<const char*>(platform::Console.line.chars),
          platform::Console.line.length};
}

// The key that leaves the credits panel, whatever it is, is taken whole:
// nothing of it is left for the turns, so the game that follows plays out
// the same. Here, two moves, after which the program waits for white.
struct LeavingKey {
  const char* name;
  Key key;
};

// clang-format off
const LeavingKey kLeavingKeys[] = {
    {"a letter", Key::Char('k')},
    {"a digit", Key::Char('7')},
    {"a Turkish letter", Key::Char(0x9F)},
    {"space", Key::Char(' ')},
    {"Enter", Key::Char(13)},
    {"Esc", Key::Char(27)},
    {"Backspace", Key::Char(8)},
    {"Tab", Key::Char(9)},
    {"Ctrl-A", Key::Char(1)},
    {"Ctrl-D", Key::Char(4)},
    {"Ctrl-F", Key::Char(6)},
    {"Ctrl-Z", Key::Char(26)},
    {"Up", Key::Extended(0x48)},
    {"Left", Key::Extended(0x4B)},
    {"Delete", Key::Extended(0x53)},
    {"F1", Key::Extended(0x3B)},
    {"F12", Key::Extended(0x86)},
    {"Shift+Tab", Key::Extended(0x0F)},
};
// clang-format on

TEST(ConsoleStateTest, EveryKeyThatLeavesTheCreditsIsTakenWhole) {
  for (const LeavingKey& k : kLeavingKeys) {
    SCOPED_TRACE(std::string("credits left with ") + k.name);
    platform::MemoryDisplay display;
    display.Press(k.key);
    display.Type("e7\ne5\ne2\ne4\n");
    const testing_support::RunResult run = testing_support::RunProgram(display);
    if (run.exit_code) {
      ADD_FAILURE() << "the program ended with exit code " << *run.exit_code
                    << " instead of waiting for white after two moves";
      continue;
    }
    EXPECT_EQ(Board[5][5], kWhitePawn);
    EXPECT_EQ(Board[5][4], kBlackPawn);
    EXPECT_TRUE(platform::Console.keys.empty());
    EXPECT_FALSE(platform::Console.pending_scan.has_value());
    EXPECT_EQ(int{platform::Console.column}, 61);
    EXPECT_EQ(int{platform::Console.row}, 9);
    EXPECT_EQ(LineBuffer(), "e4");
    EXPECT_TRUE(EchoIs(run.picture, 480, 128, 499, ""));
  }
}

// The line editor's state at a wait in the middle of a line, after the
// editing keys and the recalls; the credits are left with a letter first.
struct EditCase {
  const char* keys;
  bool destination;    // in the destination box, else in the source box
  int column, row;     // the cursor
  const char* shown;   // in the prompted box
  const char* buffer;  // what Ctrl-D and Ctrl-F can bring back
};

// clang-format off
const EditCase kEdits[] = {
    {"e7", false, 63, 9, "e7", "e7"},
    {"e7\b", false, 62, 9, "e", "e7"},            // Backspace
    {"e7\x13", false, 62, 9, "e", "e7"},          // Ctrl-S
    {"e7\x1b", false, 61, 9, "", "e7"},           // Esc
    {"e7\x01", false, 61, 9, "", "e7"},           // Ctrl-A
    {"e7\x1b" "d", false, 62, 9, "d", "d7"},      // typing over the removed line
    {"e7\x1b\x04", false, 62, 9, "e", "e7"},      // Esc, then Ctrl-D
    {"e7\x01\x06", false, 63, 9, "e7", "e7"},     // Ctrl-A, then Ctrl-F
    {"e7\x06\x04", false, 63, 9, "e7", "e7"},     // nothing further to bring back
    {"e7\x1b\n", false, 61, 9, "", ""},           // an empty line: the source again
    {"e7\n\x06", true, 69, 9, "e7", "e7"},        // the source line, in the destination box
    {"e7\ne5\n\x04", false, 62, 15, "e", "e5"},  // black's source box: white's last line
    {"e7\ne5\n\x06", false, 63, 15, "e5", "e5"},
    {"e7\ne5\n\x1b", false, 61, 15, "", "e5"},
    {"e7\ne5\nd\x06", false, 63, 15, "d5", "d5"},
};
// clang-format on

TEST(ConsoleStateTest, EditingKeysAndRecalls) {
  for (const EditCase& e : kEdits) {
    SCOPED_TRACE("keys " + ::testing::PrintToString(std::string(e.keys)));
    const testing_support::RunResult run =
        testing_support::RunProgramWithKeys(std::string("k") + e.keys);
    EXPECT_EQ(run.exit_code, std::nullopt);
    EXPECT_EQ(int{platform::Console.column}, e.column);
    EXPECT_EQ(int{platform::Console.row}, e.row);
    EXPECT_EQ(LineBuffer(), e.buffer);
    const int top = (e.row - 1) * 16;
    EXPECT_TRUE(e.destination ? EchoIs(run.picture, 528, top, 548, e.shown)
                              : EchoIs(run.picture, 480, top, 499, e.shown));
  }
}

}  // namespace
