// Playing in the real window: what a person types reaches the program as
// the in-memory platform's keys do, and the window shows the same picture.
#include <gtest/gtest.h>

#include "e2e/running_program.h"
#include "e2e/window_picture.h"
#include "e2e/window_test.h"
#include "game/board.h"

namespace e2e {
namespace {

class PlayTest : public WindowTest {};

int PiecesOnBoard() {
  int count = 0;
  for (int column = 1; column <= 8; ++column) {
    for (int row = 1; row <= 8; ++row) count += Board[column][row] != 0 ? 1 : 0;
  }
  return count;
}

TEST_F(PlayTest, TheCreditsPanelWaitsForOneKeyThenTheBoardIsShown) {
  RunningProgram s(OnScreen(800, 600));
  ASSERT_TRUE(s.StartAtTheCredits());

  // The window opens centred at the largest whole scale that fits: 1x here.
  const auto window = s.Geometry();
  ASSERT_TRUE(window);
  EXPECT_EQ(*window, (WindowGeometry{80, 60, 640, 480}));
  const RgbImage shot = s.x().Screenshot();
  EXPECT_EQ(ShownAt(shot, *window, 43, 23), PaletteRgb(0));  // the panel's black outline
  EXPECT_EQ(ShownAt(shot, *window, 44, 24), PaletteRgb(8));  // its dark grey interior
  EXPECT_EQ(ShownAt(shot, *window, 41, 21), PaletteRgb(7));  // its light grey line

  // A modifier alone is no key; the next letter leaves the panel and is
  // consumed by it, so the first input box stays empty.
  s.Press("shift", "");
  s.Type("x");
  ASSERT_TRUE(s.ShowsInMemoryPicture());
  const RgbImage board = s.x().Screenshot();
  EXPECT_EQ(ShownAt(board, *window, 475, 123), PaletteRgb(2));  // white's source box, green
  EXPECT_EQ(ShownAt(board, *window, 483, 135), PaletteRgb(0));  // and empty
}

// Twelve moves at 2x, with captures by pawns of both sides, the queen, the
// king and a bishop, and a refused move for each side, which only greens
// the source box again.
TEST_F(PlayTest, AGameOfTwelveMovesWithCapturesAndRefusals) {
  RunningProgram s(OnScreen(1400, 1050));
  ASSERT_TRUE(s.StartAtTheBoard());
  const auto window = s.Geometry();
  ASSERT_TRUE(window);
  EXPECT_EQ(*window, (WindowGeometry{60, 45, 1280, 960}));

  const char* const entries[] = {
      "e7\ne5\n",  // white pawn
      "d2\nd4\n",  // black pawn
      "a7\na4\n",  // refused: three rows
      "e5\nd4\n",  // white pawn takes d4
      "b1\nb3\n",  // refused: no knight's move
      "d1\nd4\n",  // black queen takes d4
      "b8\nc6\n",  // white knight
      "d4\nd7\n",  // black queen takes d7
      "e8\nd7\n",  // white king takes the queen
      "g1\nf3\n",  // black knight
      "f8\nb4\n",  // white bishop
      "c2\nc3\n",  // black pawn
      "b4\nc3\n",  // white bishop takes c3
      "b2\nc3\n",  // black pawn takes the bishop
  };
  for (const char* entry : entries) {
    const std::string text = entry;
    const std::size_t split = text.find('\n') + 1;
    s.Type(text.substr(0, split));
    ASSERT_TRUE(s.ShowsInMemoryPicture()) << "after the source of " << text;
    s.Type(text.substr(split));
    ASSERT_TRUE(s.ShowsInMemoryPicture()) << "after " << text;
  }
  // The script did what its comments say (the in-memory run's board).
  s.script().Run();
  EXPECT_EQ(PiecesOnBoard(), 32 - 6);
  EXPECT_EQ(Board[4][7], 6);   // the white king on d7
  EXPECT_EQ(Board[3][3], 11);  // the black pawn on c3
}

// Backspace, Esc, Ctrl-F and the others of the line editor, typed as keys.
TEST_F(PlayTest, TheEditingKeysOfALine) {
  RunningProgram s;
  ASSERT_TRUE(s.StartAtTheBoard());

  struct Step {
    const char* what;
    const char* key;    // xdotool key name, or nullptr to type `text`
    const char* bytes;  // the in-memory keys
  };
  const Step steps[] = {
      {"a typed line", nullptr, "e8"},
      {"Backspace", "BackSpace", "\b"},
      {"one more", nullptr, "7"},
      {"Esc", "Escape", "\x1b"},
      {"Ctrl-F brings the line back", "ctrl+f", "\x06"},
      {"a third character, across the box's edge", nullptr, "q"},
      {"Ctrl-S", "ctrl+s", "\x13"},
      {"Ctrl-A", "ctrl+a", "\x01"},
      {"Ctrl-D brings back one", "ctrl+d", "\x04"},
      {"an extended key does nothing", "Left", ""},
      {"Ctrl-Z does nothing", "ctrl+z", ""},
      {"Ctrl-F the rest", "ctrl+f", "\x06"},
      {"Enter", "Return", "\n"},
      {"the destination", nullptr, "e5"},
      {"Enter makes the move", "Return", "\n"},
  };
  for (const Step& step : steps) {
    if (step.key != nullptr) {
      s.Press(step.key, step.bytes);
    } else {
      s.Type(step.bytes);
    }
    ASSERT_TRUE(s.ShowsInMemoryPicture()) << step.what;
  }
  s.script().Run();
  EXPECT_EQ(Board[5][5], 1);  // e7-e5 was made
}

// On a Turkish layout the keys give the Turkish letters, which the program
// keeps as their code page 857 bytes and echoes with their glyphs.
TEST_F(PlayTest, TurkishLettersTypedOnATurkishLayout) {
  RunningProgram s(WithLayout("tr"));
  ASSERT_TRUE(s.StartAtTheBoard());

  const struct {
    const char* utf8;
    const char* cp857;
  } letters[] = {
      {"\xC3\xA7", "\x87"},  // ç
      {"\xD1\x8B", ""},      // ы: no code page 857 byte, ignored
      {"\xC5\x9F", "\x9F"},  // ş
      {"\xC4\xB1", "\x8D"},  // ı
      {"\xC4\x9E", "\xA6"},  // Ğ
      {"\xC4\xB0", "\x98"},  // İ
      {"\xC3\xB6", "\x94"},  // ö
      {"\xC3\x9C", "\x9A"},  // Ü
  };
  for (const auto& letter : letters) {
    s.TypeCharacter(letter.utf8, letter.cp857);
    ASSERT_TRUE(s.ShowsInMemoryPicture()) << "after " << letter.utf8;
  }
}

// Keys typed while the program cannot read them (stopped) wait in order:
// after it goes on, they have all been taken, as if typed one by one.
TEST_F(PlayTest, KeysTypedWhileTheProgramIsBusyWaitInOrder) {
  RunningProgram s;
  ASSERT_TRUE(s.StartAtTheBoard());

  s.Stop();
  s.Type("e8");
  s.Press("BackSpace", "\b");
  s.Type("7\ne5\nd2\nd4");
  s.Continue();
  ASSERT_TRUE(s.ShowsInMemoryPicture());

  s.Type("\n");
  ASSERT_TRUE(s.ShowsInMemoryPicture());
  s.script().Run();
  EXPECT_EQ(Board[5][5], 1);
  EXPECT_EQ(Board[4][4], 11);
}

}  // namespace
}  // namespace e2e
