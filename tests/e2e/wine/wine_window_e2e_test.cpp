// The Windows program (build/windows/satranc.exe) under Wine, on an X server
// of its own: the desktop's pixels, each compared with the in-memory
// picture for the same keys, and the same endings and exit codes as on
// Linux. tools/suites/test_windows.sh names the exe in SATRANC_WINDOWS_EXE and
// prepares a Wine prefix (WINEPREFIX); without the exe the tests skip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "e2e/running_program.h"
#include "e2e/window_picture.h"
#include "e2e/window_test.h"

namespace e2e {
namespace {

// 2x fits on this screen, as on a common desktop.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

class WineWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    const char* exe = std::getenv("SATRANC_WINDOWS_EXE");
    if (exe == nullptr || *exe == '\0') {
      GTEST_SKIP()
          << "SATRANC_WINDOWS_EXE names no Windows build (tools/suites/test_windows.sh sets it)";
    }
    if (!OnPath("wine")) GTEST_SKIP() << "the Windows tests need wine";
    options_ = OnScreen(kScreenWidth, kScreenHeight);
    options_.command = {"wine", exe};
    // Each session on a Wine server of its own: a server left from the
    // session before keeps its desktop on that session's X server, now
    // gone, and would give the new window that desktop's size.
    RunCommand({"wineserver", "-k"}, Environment(), kDeadline);
    RunCommand({"wineserver", "-w"}, Environment(), kDeadline);
  }

  ProgramOptions options_;
};

// A whole game's life: the credits, the start screen, moves, a refused
// move, a capture, and "mt" to end.
TEST_F(WineWindowTest, PlaysAGameWithTheDesktopsPixelsAtTwiceTheSize) {
  RunningProgram s(options_);
  ASSERT_TRUE(s.StartAtTheCredits());
  const auto geometry = s.Geometry();
  ASSERT_TRUE(geometry);
  EXPECT_EQ(AreaFor(geometry->width, geometry->height).scale, 2)
      << geometry->width << "x" << geometry->height;
  s.Type("x");
  ASSERT_TRUE(s.ShowsInMemoryPicture()) << "the start screen";
  const struct {
    const char* keys;
    const char* what;
  } steps[] = {
      {"e7\ne5\n", "white's pawn on e5, black's source box green"},
      {"d2\nd4\n", "black's pawn on d4, white's turn again"},
      {"e5\ne3\n", "a refused move: white's source box again"},
      {"e5\nd4\n", "white's pawn takes on d4"},
  };
  for (const auto& step : steps) {
    s.Type(step.keys);
    ASSERT_TRUE(s.ShowsInMemoryPicture()) << step.what;
  }
  s.Type("mt\n");
  EXPECT_TRUE(ExitedWith(s.WaitForExit(), 0));
  EXPECT_EQ(s.ProgramOutput(), "");
}

// The command line reaches the Windows program as on Linux.
TEST_F(WineWindowTest, OpensAtTheScaleAskedFor) {
  options_.arguments = {"--scale", "1"};
  RunningProgram s(options_);
  ASSERT_TRUE(s.StartAtTheCredits());
  const auto geometry = s.Geometry();
  ASSERT_TRUE(geometry);
  EXPECT_EQ(geometry->width, 640);
  EXPECT_EQ(geometry->height, 480);
}

// Wine gives the X window the icons Windows would show: the big one (task
// bar, Alt+Tab) and the small one (title bar), 32 and 16 at 100 %, from the
// exe's icon.
TEST_F(WineWindowTest, TheWindowCarriesTheExesIconBigAndSmall) {
#ifndef SATRANC_E2E_XLIB
  GTEST_SKIP() << "reading the icon property needs Xlib in this build";
#endif
  RunningProgram s(options_);
  ASSERT_TRUE(s.StartAtTheCredits());
  const std::vector<WindowIconImage> icon = s.x().WindowIcon(s.window());
  EXPECT_TRUE(HoldsProgramIcon(icon, 32));
  EXPECT_TRUE(HoldsProgramIcon(icon, 16));
}

// Windows' usable area (the work area) is the desktop's _NET_WORKAREA under
// Wine. The window with its frame is centred there; the X window is its
// contents, which the title bar pushes down by up to half its height.
TEST_F(WineWindowTest, OpensCentredInTheWorkArea) {
#ifndef SATRANC_E2E_XLIB
  GTEST_SKIP() << "setting the work area needs Xlib in this build";
#endif
  const struct {
    WindowGeometry area;
    int width;
    const char* what;
  } cases[] = {
      {{0, 0, kScreenWidth, 1040}, 1280, "a task bar of 40 at the bottom: 2x and its frame fit"},
      {{0, 0, kScreenWidth, 960}, 640, "a task bar of 120: 2x and its frame do not fit"},
      {{400, 0, kScreenWidth - 400, kScreenHeight}, 1280, "a task bar of 400 at the left"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunCommand({"wineserver", "-k"}, Environment(), kDeadline);
    RunCommand({"wineserver", "-w"}, Environment(), kDeadline);
    ProgramOptions options = options_;
    options.work_area = c.area;
    RunningProgram s(options);
    ASSERT_TRUE(s.Start());
    const auto geometry = s.Geometry();
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, c.width);
    EXPECT_TRUE(CentredIn(*geometry, c.area, 60));
  }
}

enum class Ending { CtrlPause, CloseWindow, Mt };

struct EndingCase {
  const char* name;
  Ending how;
  bool at_credits;  // else in a line read
  int exit_code;
  const char* output;
};

// Test names and failure messages show the case by its name.
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class WineEndingTest : public WineWindowTest, public ::testing::WithParamInterface<EndingCase> {};

// Ctrl+Pause (Windows' Ctrl+Break key) and closing the window end the
// program at once with "^C" and 255; "mt" in white's source box ends the
// play loop with 0.
TEST_P(WineEndingTest, EndsWithItsCodeAndOutput) {
  const EndingCase& c = GetParam();
  RunningProgram s(options_);
  if (c.at_credits) {
    ASSERT_TRUE(s.StartAtTheCredits());
  } else {
    ASSERT_TRUE(StartToAHalfTypedLine(s));
  }
  switch (c.how) {
    case Ending::CtrlPause: s.Press("ctrl+Pause", ""); break;
    case Ending::CloseWindow:
#ifndef SATRANC_E2E_XLIB
      GTEST_SKIP() << "closing the window needs Xlib in this build";
#endif
      ASSERT_TRUE(s.x().RequestClose(s.window()));
      break;
    case Ending::Mt:
      s.Press("BackSpace", "\b");
      s.Press("BackSpace", "\b");
      s.Type("mt\n");
      break;
  }
  EXPECT_TRUE(ExitedWith(s.WaitForExit(), c.exit_code));
  EXPECT_EQ(s.ProgramOutput(), c.output);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WineEndingTest,
    ::testing::Values(EndingCase{"CtrlPauseInALine", Ending::CtrlPause, false, 255, "^C\n"},
                      EndingCase{"CtrlPauseAtTheCredits", Ending::CtrlPause, true, 255, "^C\n"},
                      EndingCase{"ClosingTheWindow", Ending::CloseWindow, false, 255, "^C\n"},
                      EndingCase{"MtInWhitesSourceBox", Ending::Mt, false, 0, ""}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace e2e
