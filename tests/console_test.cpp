// Line input with echo, the keyboard buffer and the ways a read ends the
// program.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <functional>

#include "platform/console/console.h"
#include "platform/display/registry/current_display.h"
#include "platform/display/memory/memory_display.h"
#include "platform/display/picture/picture.h"
#include "platform/graphics/graphics.h"
#include "platform/process/halt.h"
#include "platform/process/text_screen.h"
#include "platform/text/fonts.h"
#include "support/input_status.h"
#include "support/run_program.h"
#include "support/runtime_error_line.h"

namespace {

using platform::Key;
using testing_support::PixelAt;

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::OpenTestGraphics(display_);
    platform::InstallTextScreen(&out_);
    SetFillStyle(kSolidFill, 8);
    Bar(0, 0, 639, 479);
  }
  void TearDown() override {
    platform::InstallTextScreen(nullptr);
    CloseGraph();
  }

  std::string Read(std::string_view keys) {
    display_.Type(keys);
    FieldText text;
    ReadField(text);
    return std::string(text.View());
  }

  // The exit code when `action` ends the program, -1 when it does not.
  static int HaltCode(const std::function<void()>& action) {
    try {
      action();
    } catch (const platform::ProgramHalt& halt) {
      return halt.exit_code;
    }
    return -1;
  }

  // Whether the 8x16 cell at pixel (left, top) shows `ch` in light grey on black.
  static bool CellShows(int left, int top, std::uint8_t ch) {
    const std::uint8_t* glyph = platform::Font8x16Glyph(ch);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) {
        const int want = (glyph[y] & (0x80 >> x)) ? 7 : 0;
        if (PixelAt(platform::Screen(), left + x, top + y) != want) return false;
      }
    }
    return true;
  }

  class Captured final : public platform::TextScreen {
   public:
    void Write(std::string_view t) override { text.append(t); }
    std::string text;
  };

  platform::MemoryDisplay display_;
  Captured out_;
};

TEST_F(ConsoleTest, EchoPaintsTheCursorCellWhole) {
  GotoXY(61, 9);
  EXPECT_EQ(Read("e7\n"), "e7");
  EXPECT_TRUE(CellShows(480, 128, 'e'));
  EXPECT_TRUE(CellShows(488, 128, '7'));
  EXPECT_EQ(PixelAt(platform::Screen(), 496, 128), 8);  // nothing beyond
  EXPECT_EQ(PixelAt(platform::Screen(), 479, 128), 8);
}

TEST_F(ConsoleTest, KeepsTheFirstTwoCharactersOfALine) {
  struct Case {
    const char* keys;
    const char* text;
  };
  for (const Case c : {Case{"\n", ""}, Case{"e\n", "e"}, Case{"e7x\n", "e7"}, Case{"mtx\n", "mt"},
                       Case{"\x87\x9f\n", "\x87\x9f"}}) {
    GotoXY(1, 1);
    EXPECT_EQ(Read(c.keys), c.text) << c.keys;
  }
}

TEST_F(ConsoleTest, AThirdCharacterIsEchoedAcrossTheBoxButNotKept) {
  GotoXY(61, 9);
  EXPECT_EQ(Read("e7e\n"), "e7");
  EXPECT_TRUE(CellShows(496, 128, 'e'));
}

TEST_F(ConsoleTest, EditingKeys) {
  struct Case {
    const char* keys;
    const char* text;
  };
  // Backspace and Ctrl-S take the last character, Esc and Ctrl-A all;
  // other control keys and Ctrl-Z do nothing.
  // clang-format off
  for (const Case c :
       {Case{"ex\b7\n", "e7"}, Case{"ex\x13" "7\n", "e7"}, Case{"xyz\x1b" "e7\n", "e7"},
        Case{"xyz\x01" "e7\n", "e7"}, Case{"\be\x1a\x02\x07" "7\n", "e7"}}) {
    // clang-format on
    GotoXY(1, 3);
    EXPECT_EQ(Read(c.keys), c.text);
  }
}

TEST_F(ConsoleTest, RemovingACharacterBlackensItsCell) {
  GotoXY(61, 9);
  EXPECT_EQ(Read("ab\b\n"), "a");
  EXPECT_TRUE(CellShows(480, 128, 'a'));
  EXPECT_TRUE(CellShows(488, 128, ' '));
}

TEST_F(ConsoleTest, CtrlDAndCtrlFBringBackTheLineBuffer) {
  GotoXY(1, 1);
  EXPECT_EQ(Read("e7\n"), "e7");
  GotoXY(1, 1);
  EXPECT_EQ(Read("\x06\n"), "e7");  // Ctrl-F: the whole line read before
  GotoXY(1, 1);
  EXPECT_EQ(Read("\x04\n"), "e");  // Ctrl-D: one character
  GotoXY(1, 1);
  EXPECT_EQ(Read("x\x04\n"), "x");  // typing overwrites; a line of one
  GotoXY(1, 1);
  EXPECT_EQ(Read("ab\b\b\x04\x04\n"), "ab");  // just removed ones come back
}

TEST_F(ConsoleTest, ALineHoldsAtMost126Characters) {
  GotoXY(1, 1);
  std::string keys(130, 'q');
  keys += "\b\n";
  display_.Type(keys);
  FieldText text;
  ReadField(text);
  // 126 echoed (row 1: 80, row 2: 46), the Backspace took the 126th.
  EXPECT_TRUE(CellShows(44 * 8, 16, 'q'));
  EXPECT_TRUE(CellShows(45 * 8, 16, ' '));
  EXPECT_EQ(PixelAt(platform::Screen(), 46 * 8, 16), 8);
}

TEST_F(ConsoleTest, GotoOutsideTheWindowIsIgnored) {
  GotoXY(61, 9);
  GotoXY(81, 1);
  GotoXY(1, 26);
  GotoXY(0, 3);
  Read("a\n");
  EXPECT_TRUE(CellShows(480, 128, 'a'));
}

TEST_F(ConsoleTest, ExtendedKeysDoNothingInALineAndComeInTwoPartsFromReadKey) {
  display_.Press(Key::Extended(0x48));
  display_.Type("a\n");
  FieldText text;
  ReadField(text);
  EXPECT_EQ(text, "a");

  display_.Press(Key::Extended(0x3B));
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 0x3B);
}

TEST_F(ConsoleTest, AnExtendedKeyTakenByReadKeyDoesNotReachTheNextLine) {
  display_.Press(Key::Extended(0x3B));
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(Read("e7\n"), "e7");
}

TEST_F(ConsoleTest, KeyPressedSeesTypedAheadKeysAndConsumesNothing) {
  EXPECT_FALSE(KeyPressed());  // nothing was typed while it was busy
  display_.TypeAhead("a\nz");
  FieldText text;
  ReadField(text);
  EXPECT_TRUE(KeyPressed());
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'z');
}

TEST_F(ConsoleTest, BreakAndQuitEndTheProgramWithCaretC) {
  for (const Key stop : {Key::Break(), Key::Quit()}) {
    // Waiting in a line; waiting in the buffer behind other keys, for a
    // key and for a line.
    const std::vector<std::vector<Key>> batches = {
        {Key::Char('e')}, {stop}, {Key::Char('a'), stop}, {Key::Char('a'), Key::Char(13), stop}};
    for (std::size_t from = 1; from < batches.size(); ++from) {
      platform::MemoryDisplay display;
      platform::InstallDisplay(&display);
      if (from == 1) display.TypeAhead(batches[0]);
      display.TypeAhead(batches[from]);
      out_.text.clear();
      EXPECT_EQ(HaltCode([&] {
                  if (from == 2) {
                    ReadKey();
                  } else {
                    FieldText text;
                    ReadField(text);
                  }
                }),
                255);
      EXPECT_EQ(out_.text, "^C\n");
      EXPECT_FALSE(KeyPressed());  // the buffer was emptied
      platform::InstallDisplay(&display_);
    }
  }
}

TEST_F(ConsoleTest, ALostDisplayFailsTheReadWithARuntimeError) {
  display_.Type("e");
  display_.LoseConnection();
  FieldText text;
  ReadField(text);
  EXPECT_EQ(testing_support::InputStatus(), 100);
  EXPECT_EQ(HaltCode([] { CheckInputStatus(); }), 100);
  EXPECT_TRUE(testing_support::IsRuntimeErrorLine(out_.text)) << out_.text;
  out_.text.clear();
  EXPECT_EQ(HaltCode([] { ReadKey(); }), 100);
  EXPECT_EQ(out_.text.rfind("Runtime error 100 at ", 0), 0u);
}

TEST_F(ConsoleTest, AGoodReadLeavesTheStatusZero) {
  Read("e7\n");
  EXPECT_EQ(testing_support::InputStatus(), 0);
  EXPECT_EQ(HaltCode([] { CheckInputStatus(); }), -1);
}

TEST_F(ConsoleTest, AfterCloseGraphReadKeyTakesAWaitingKeyButNeverWaits) {
  display_.TypeAhead("a\nq");
  Read("");
  CloseGraph();
  ClrScr();
  EXPECT_EQ(ReadKey(), 'q');
  EXPECT_EQ(ReadKey(), 0);  // the script is empty: a wait would throw
  EXPECT_EQ(display_.waits(), 1u);
  EXPECT_EQ(out_.text, "");  // the user's terminal is not wiped
}

}  // namespace
