// Typing in a Wayland session: what a person types reaches the program as
// the in-memory platform's keys do, natively (each run of wtype is a
// virtual keyboard with a keymap of its own, so every step is also a
// keymap change) and through XWayland (xdotool, through the X server).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>

#include "e2e/wayland/wayland_program.h"
#include "game/board.h"

namespace e2e {
namespace {

class WaylandKeysTest : public WaylandTest, public ::testing::WithParamInterface<Path> {};

std::string PathName(const ::testing::TestParamInfo<Path>& info) {
  return info.param == Path::Native ? "Native" : "XWayland";
}

// A short game with Turkish letters, a capital and a dead key typed into
// the boxes, rubbed out, and moves made in between, at scale 2.
TEST_P(WaylandKeysTest, AShortGameWithTurkishLettersAndADeadKey) {
  WaylandSession s(At(GetParam(), 1920, 1080, 2));
  ASSERT_TRUE(s.StartAtTheBoard());
  struct Step {
    const char* what;
    const char* utf8;               // a character typed as text, or
    std::vector<std::string> keys;  // keys pressed by their names, or
    const char* text;               // ASCII text
    const char* cp857;              // what the program gets for the first two
  };
  // clang-format off
  const Step steps[] = {
      {"ç",                 "\xC3\xA7", {}, nullptr, "\x87"},
      {"ş",                 "\xC5\x9F", {}, nullptr, "\x9F"},
      {"İ",                 "\xC4\xB0", {}, nullptr, "\x98"},
      {"rubbed out",        nullptr, {"BackSpace", "BackSpace", "BackSpace"}, nullptr, "\b\b\b"},
      {"white's move",      nullptr, {}, "e7\ne5\n", nullptr},
      {"ğ",                 "\xC4\x9F", {}, nullptr, "\xA7"},
      {"dead circumflex a", nullptr, {"dead_circumflex", "a"}, nullptr, "\x83"},  // â
      {"ı",                 "\xC4\xB1", {}, nullptr, "\x8D"},
      {"Esc empties it",    nullptr, {"Escape"}, nullptr, "\x1b"},
      {"black's move",      nullptr, {}, "d2\nd4\n", nullptr},
      {"white takes",       nullptr, {}, "e5\nd4\n", nullptr},
  };
  // clang-format on
  for (const Step& step : steps) {
    if (step.utf8 != nullptr) {
      s.TypeCharacter(step.utf8, step.cp857);
    } else if (!step.keys.empty()) {
      s.Press(step.keys, step.cp857);
    } else {
      s.Type(step.text);
    }
    ASSERT_TRUE(s.ShowsInMemoryPicture()) << step.what;
  }
  s.script().Run();
  EXPECT_EQ(Board[4][4], 1);  // the white pawn took on d4
}

// The version of SDL 2 that process `pid` runs on, from the file name of
// the library it has mapped (libSDL2-2.0.so.0.MMPP.P: SDL 2.MM.P), or
// nothing when none is mapped.
std::optional<std::pair<int, int>> SdlVersionOf(int pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  const std::string name = "/libSDL2-2.0.so.0.";
  for (std::string line; std::getline(maps, line);) {
    const std::size_t at = line.find(name);
    if (at == std::string::npos) continue;
    int minor = 0;
    int patch = 0;
    if (std::sscanf(line.c_str() + at + name.size(), "%d.%d", &minor, &patch) == 2) {
      return std::pair(minor / 100, patch);
    }
  }
  return std::nullopt;
}

// The window gets the keyboard while a key is held (it comes back into
// view with the key down): the key held is no key typed, the program runs
// on, and the next key leaves the credits.
TEST_F(WaylandTest, TheKeyboardComingWithAKeyHeldTypesNothing) {
  WaylandSession s(At(Path::Native, 1600, 1200, 1));
  ASSERT_TRUE(s.StartAtTheCredits());
  // SDL 2.32's own releases (2.32.4 seen; 2.32.50 and later are SDL 3
  // beneath SDL 2's interface) crash in their Wayland keyboard handling
  // when the window gets the keyboard back with a key held, before the
  // program is told anything: nothing the program can avoid.
  if (const auto version = SdlVersionOf(s.program().pid());
      version && version->first == 32 && version->second < 50) {
    GTEST_SKIP() << "SDL 2.32." << version->second
                 << " crashes in its own Wayland keyboard handling when the window gets the "
                    "keyboard back with a key held";
  }
  ASSERT_TRUE(s.sway().Command("workspace 2"));
  ChildProcess held = s.sway().Spawn({"wtype", "-P", "x", "-s", "1500", "-p", "x"});
  std::this_thread::sleep_for(milliseconds(500));
  ASSERT_TRUE(s.sway().Command("workspace 1"));
  EXPECT_TRUE(ExitedWith(held.WaitFor(kDeadline), 0)) << "wtype";
  ASSERT_TRUE(s.ShowsInMemoryPicture()) << "the credits, after the key held";
  s.Type("x");
  EXPECT_TRUE(s.ShowsInMemoryPicture()) << "the board";
}

struct FastCase {
  const char* name;
  Path path;
  bool stopped;  // typed while the program is stopped, arriving when it runs on
};

void PrintTo(const FastCase& c, std::ostream* os) { *os << c.name; }

class FastKeysTest : public WaylandTest, public ::testing::WithParamInterface<FastCase> {};

// A thousand keys typed as fast as the tool can, while the program waits
// in a line: five letters, then 995 keys of a letter and Backspace turn
// about, ending on a letter. Every key counts: one lost, and the line
// ends a letter shorter or longer than the six it must show; it stays
// short, so what the line shows does not depend on how the keys came in
// batches. Under XWayland the X server also keeps them all while the
// program is stopped (natively the compositor drops such a client: see
// the ending tests).
TEST_P(FastKeysTest, AThousandKeysAllArrive) {
  const FastCase& c = GetParam();
  WaylandSession s(At(c.path, 1600, 1200, 1));
  ASSERT_TRUE(s.StartAtTheBoard());
  std::vector<std::string> keys;
  std::string cp857;
  for (const char letter : std::string("abcde")) {
    keys.emplace_back(1, letter);
    cp857 += letter;
  }
  for (int i = 0; keys.size() < 1000; ++i) {
    const char letter = static_cast<char>('f' + i % 20);
    keys.emplace_back(1, letter);
    cp857 += letter;
    if (keys.size() < 1000) {
      keys.emplace_back("BackSpace");
      cp857 += '\b';
    }
  }
  ASSERT_EQ(keys.size(), 1000u);
  // The line the program must show, and that one key fewer shows otherwise.
  KeyScript all = s.script();
  all.TypeAhead(cp857);
  KeyScript short_one = s.script();
  short_one.TypeAhead(cp857.substr(0, cp857.size() - 1));
  ASSERT_NE(all.Run().picture, short_one.Run().picture);

  std::vector<std::string> argv;
  if (c.path == Path::Native) {
    argv = {"wtype"};
    for (const auto& key : keys) argv.insert(argv.end(), {"-k", key});
  } else {
    argv = {"xdotool", "key", "--delay", "0"};
    argv.insert(argv.end(), keys.begin(), keys.end());
  }
  if (c.stopped) s.Stop();
  const CommandResult typed = s.sway().Tool(argv, milliseconds(60000));
  ASSERT_TRUE(typed.ok()) << typed.status.Describe();
  if (c.stopped) s.Continue();
  EXPECT_TRUE(s.Shows(all.Run().picture));
  EXPECT_TRUE(s.program().running());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ways, FastKeysTest, ::testing::Values(
    FastCase{"Native", Path::Native, false},
    FastCase{"XWayland", Path::XWayland, false},
    FastCase{"XWaylandWhileStopped", Path::XWayland, true}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

// After a keymap change (a virtual keyboard of another client uploads its
// own, as a layout switch does) the keys the program knows by what they
// are still are those: Backspace first, then Esc, Enter, and F11, which
// makes the window full screen and is no key to the program; each run of
// wtype brings a keymap of its own, and the letters between them come
// from the path's own typist (under XWayland xdotool, on the keymap wtype
// left in the X server).
TEST_P(WaylandKeysTest, TheKeysStayWhatTheyAreAfterAKeymapChange) {
  WaylandSession s(At(GetParam(), 1600, 1200, 1));
  const Typist own = GetParam() == Path::Native ? Typist::Wtype : Typist::Xdotool;
  ASSERT_TRUE(s.StartAtTheBoard());
  s.Type("e8");
  ASSERT_TRUE(s.ShowsInMemoryPicture());
  s.TypeWith(Typist::Wtype);
  s.Press("BackSpace", "\b");
  ASSERT_TRUE(s.ShowsInMemoryPicture()) << "Backspace, the first key on a new keymap";
  s.Press("Escape", "\x1b");
  ASSERT_TRUE(s.ShowsInMemoryPicture()) << "Esc";
  for (const char* square : {"e7", "e5"}) {
    s.TypeWith(own);
    s.Type(square);
    s.TypeWith(Typist::Wtype);
    s.Press("Return", "\n");
    ASSERT_TRUE(s.ShowsInMemoryPicture()) << "Enter after " << square;
  }

  s.Press("F11", "");
  std::optional<View> view;
  for (const auto deadline = Clock::now() + kDeadline; Clock::now() < deadline;) {
    view = s.FindView();
    if (view && view->fullscreen) break;
    std::this_thread::sleep_for(milliseconds(40));
  }
  ASSERT_TRUE(view && view->fullscreen) << "F11 did not make the window full screen";
  ASSERT_TRUE(s.ShowsInMemoryPicture()) << "full screen";

  s.TypeWith(own);
  s.Type("d2\nd4\n");
  ASSERT_TRUE(s.ShowsInMemoryPicture()) << "black's move";
  s.script().Run();
  EXPECT_EQ(Board[5][5], 1);   // the white pawn on e5
  EXPECT_EQ(Board[4][4], 11);  // the black pawn on d4
}

// Letters that a new keymap puts on keys of their own arrive as those
// letters, alone and with Ctrl (SDL 2.26's X11 driver takes a new keymap
// only for part of the keys).
TEST_P(WaylandKeysTest, LettersOnANewKeymapArrive) {
  WaylandSession s(At(GetParam(), 1600, 1200, 1));
  ASSERT_TRUE(s.StartAtTheBoard());
  s.Type("e7");
  ASSERT_TRUE(s.ShowsInMemoryPicture());
  s.TypeWith(Typist::Wtype);
  s.TypeCharacter("\xC5\x9F", "\x9F");  // ş, on a keymap of its own
  ASSERT_TRUE(s.ShowsInMemoryPicture()) << "ş";
  s.Press("ctrl+a", "\x01");  // the line emptied
  ASSERT_TRUE(s.ShowsInMemoryPicture()) << "Ctrl+A";
  s.Press("ctrl+f", "\x06");  // and brought back
  EXPECT_TRUE(s.ShowsInMemoryPicture()) << "Ctrl+F";
}

INSTANTIATE_TEST_SUITE_P(Paths, WaylandKeysTest, ::testing::Values(Path::Native, Path::XWayland),
                         PathName);

}  // namespace
}  // namespace e2e
