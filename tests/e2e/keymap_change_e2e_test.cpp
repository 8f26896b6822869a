// A keymap loaded while the program runs (a virtual keyboard's own, a
// layout switch) may put Esc, Enter, Tab, Backspace and the F-keys at key
// codes that held other keys when the program started: they still arrive
// as what they are now.
#include <fstream>

#include "e2e/running_program.h"
#include "e2e/window_test.h"
#include "game/board.h"

namespace e2e {
namespace {

class KeymapChangeTest : public WindowTest {};

// Each key at a key code of its own from 10 on, where the start-up keymap
// had the digits and letters of the top row; Ctrl stays where it was.
constexpr const char* kMovedKeymap = R"(xkb_keymap {
xkb_keycodes "moved" {
  minimum = 8; maximum = 255;
  <K10> = 10; <K11> = 11; <K12> = 12; <K13> = 13; <K14> = 14; <K15> = 15;
  <K16> = 16; <K17> = 17; <K18> = 18; <K19> = 19; <K20> = 20; <K21> = 21;
  <K22> = 22; <K37> = 37;
};
xkb_types "moved" { include "complete" };
xkb_compatibility "moved" { include "complete" };
xkb_symbols "moved" {
  key <K10> { [ Escape ] };    key <K11> { [ Tab ] };   key <K12> { [ Return ] };
  key <K13> { [ BackSpace ] }; key <K14> { [ F11 ] };   key <K15> { [ Left ] };
  key <K16> { [ e ] };         key <K17> { [ f ] };     key <K18> { [ 5 ] };
  key <K19> { [ 7 ] };         key <K20> { [ d ] };     key <K21> { [ 2 ] };
  key <K22> { [ 4 ] };         key <K37> { [ Control_L ] };
  modifier_map Control { <K37> };
};
};
)";

TEST_F(KeymapChangeTest, TheKeysAreWhatTheNewKeymapMakesThem) {
#ifndef SATRANC_E2E_WM
  GTEST_SKIP() << "full screen needs the stand-in window manager, which needs Xlib";
#endif
  ProgramOptions options = OnScreen(1400, 1050);
  options.window_manager = true;
  RunningProgram s(options);
  ASSERT_TRUE(s.StartAtTheBoard());
  s.Type("e8");
  ASSERT_TRUE(s.ShowsInMemoryPicture());

  const std::string keymap = s.work_dir() + "/moved.xkb";
  std::ofstream(keymap) << kMovedKeymap;
  const CommandResult loaded = s.x().Tool({"xkbcomp", "-w", "0", keymap, s.x().name()});
  ASSERT_TRUE(loaded.ok()) << "xkbcomp: " << loaded.status.Describe();

  const struct {
    const char* key;  // xdotool's name, or nullptr to type `bytes`
    const char* bytes;
  } steps[] = {
      {"BackSpace", "\b"}, {nullptr, "7"},  {"Escape", "\x1b"}, {"ctrl+f", "\x06"},
      {"Left", ""},        {"Tab", "\t"},   {"Return", "\n"},   {nullptr, "e5"},
      {"Return", "\n"},    {nullptr, "d2"}, {"Return", "\n"},   {nullptr, "d4"},
      {"Return", "\n"},
  };
  for (const auto& step : steps) {
    if (step.key != nullptr) {
      s.Press(step.key, step.bytes);
    } else {
      s.Type(step.bytes);
    }
    ASSERT_TRUE(s.ShowsInMemoryPicture()) << (step.key != nullptr ? step.key : step.bytes);
  }
  s.Press("F11", "");
  ASSERT_TRUE(s.GetsGeometry(1400, 1050, std::pair{0, 0})) << "F11 to full screen";
  ASSERT_TRUE(s.ShowsInMemoryPicture()) << "full screen";
  s.script().Run();
  EXPECT_EQ(Board[5][5], 1);   // the white pawn on e5
  EXPECT_EQ(Board[4][4], 11);  // the black pawn on d4
}

}  // namespace
}  // namespace e2e
