// The real program's command line: the answers that open no window, the
// scale the window opens at, and starting in full screen.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/running_program.h"
#include "e2e/window_test.h"

namespace e2e {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class CommandLineTest : public WindowTest {};

// Each answer comes at once, the same with a display and without: a game
// would have waited at its first panel for a key, and without a display
// it would have ended with exit code 1 and the graphics message.
TEST_F(CommandLineTest, AnswersOnTheRightStreamWithTheRightCodeAndNoWindow) {
  const struct {
    std::vector<std::string> args;
    int exit_code;
    std::string out_start;  // "" for nothing on standard output
    std::string err;
  } cases[] = {
      {{"--help"}, 0, "Usage: satranc [OPTION]...\n", ""},
      {{"-h"}, 0, "Usage: satranc [OPTION]...\n", ""},
      {{"--version"}, 0, "satranc " SATRANC_TEST_VERSION "\n", ""},
      {{"--scale", "0"},
       2,
       "",
       "satranc: option '--scale' needs a whole number of at least 1, not '0' (see 'satranc "
       "--help')\n"},
      {{"--full-screen"},
       2,
       "",
       "satranc: unknown option '--full-screen' (see 'satranc --help')\n"},
      {{"e2e4"}, 2, "", "satranc: unexpected argument 'e2e4' (see 'satranc --help')\n"},
  };
  RunningProgram session;
  XServer x(640, 480, session.work_dir());
  const Environment with_display = x.ClientEnvironment();
  const Environment without_display = Environment().Unset("DISPLAY").Unset("WAYLAND_DISPLAY");
  for (const auto& c : cases) {
    for (const Environment* env : {&with_display, &without_display}) {
      SCOPED_TRACE(testing::PrintToString(c.args) +
                   (env == &with_display ? " with a display" : " without one"));
      const std::string err_path = session.work_dir() + "/err";
      std::remove(err_path.c_str());
      const CommandResult r = RunCommand(ProgramCommand(c.args), *env, kDeadline, err_path);
      ASSERT_FALSE(r.timed_out);
      EXPECT_TRUE(r.status.exited);
      EXPECT_EQ(r.status.code, c.exit_code);
      EXPECT_EQ(r.out.substr(0, c.out_start.size()), c.out_start);
      if (c.out_start.empty()) {
        EXPECT_EQ(r.out, "");
      }
      EXPECT_EQ(ReadAll(err_path), c.err);
    }
  }
}

class DesktopEntryTest : public WindowTest {};

// The desktop finds the entry of a running window by its WM_CLASS.
TEST_F(DesktopEntryTest, TheWindowsClassIsTheEntrysStartupWMClass) {
#ifndef SATRANC_E2E_XLIB
  GTEST_SKIP() << "reading the window's class needs Xlib in this build";
#endif
  const std::string entry = ReadAll(SATRANC_DESKTOP_ENTRY);
  const std::string key = "\nStartupWMClass=";
  const std::size_t at = entry.find(key);
  ASSERT_NE(at, std::string::npos);
  const std::string wm_class =
      entry.substr(at + key.size(), entry.find('\n', at + 1) - at - key.size());
  RunningProgram s;
  ASSERT_TRUE(s.Start());
  EXPECT_EQ(s.x().WindowClass(s.window()), "satranc." + wm_class);
}

class ScaleOptionTest : public WindowTest {};

// On a 1400x1050 screen the largest scale that fits is 2.
TEST_F(ScaleOptionTest, OpensAtTheScaleAskedForOrTheLargestThatFits) {
  const struct {
    const char* scale;
    int width, height;
  } cases[] = {{"1", 640, 480}, {"2", 1280, 960}, {"7", 1280, 960}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    ProgramOptions options = OnScreen(1400, 1050);
    options.arguments = {"--scale", c.scale};
    RunningProgram s(options);
    ASSERT_TRUE(s.Start());
    ASSERT_TRUE(s.GetsGeometry(c.width, c.height));
    ASSERT_TRUE(s.ShowsInMemoryPicture());
  }
}

// --fullscreen opens on the whole screen; F11 still switches back to the
// window, at the scale that fits.
TEST_F(ScaleOptionTest, FullscreenStartsOnTheWholeScreenAndF11LeavesIt) {
#ifndef SATRANC_E2E_WM
  GTEST_SKIP() << "full screen needs the stand-in window manager, which needs Xlib";
#endif
  ProgramOptions options = OnScreen(1400, 1050);
  options.window_manager = true;
  options.arguments = {"--fullscreen"};
  RunningProgram s(options);
  ASSERT_TRUE(s.Start());
  ASSERT_TRUE(s.GetsGeometry(1400, 1050, std::pair{0, 0}));
  ASSERT_TRUE(s.ShowsInMemoryPicture());
  ASSERT_TRUE(s.Focus());
  s.Press("F11", "");
  ASSERT_TRUE(s.GetsGeometry(1280, 960));
  ASSERT_TRUE(s.ShowsInMemoryPicture());
}

}  // namespace
}  // namespace e2e
