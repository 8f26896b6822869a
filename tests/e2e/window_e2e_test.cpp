// The window at other sizes: resized by the user or switched to full
// screen, it shows the same picture, scaled nearest-neighbour, centred on
// black, and goes on taking keys.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>

#include "e2e/running_program.h"
#include "e2e/window_test.h"

namespace e2e {
namespace {

class WindowSizeTest : public WindowTest {};

// What the window manager was asked and the window events and keys SDL saw
// (with SDL_EVENT_LOGGING), for a switch that did not end where it should.
std::string SwitchLog(const RunningProgram& s) {
  std::istringstream errors(s.ProgramErrors());
  std::string seen;
  for (std::string line; std::getline(errors, line);) {
    if (line.find("SDL_WINDOWEVENT") != std::string::npos ||
        line.find("SDL_KEY") != std::string::npos) {
      seen += line + "\n";
    }
  }
  return "\nthe window manager:\n" + s.WindowManagerLog() + "SDL's events:\n" + seen;
}

TEST_F(WindowSizeTest, AResizedWindowShowsThePictureAtItsNewScale) {
  RunningProgram s(OnScreen(1400, 1050));
  ASSERT_TRUE(s.StartAtTheCredits());
  s.Type("xe7");

  const struct {
    int width, height;
    const char* what;
  } sizes[] = {
      {700, 500, "1x, black bands all round"},
      {1300, 1000, "2x"},
      {1000, 700, "between whole scales: the largest 4:3 fit"},
      {500, 400, "smaller than 1x"},
      {960, 1050, "taller than 4:3: bands above and below"},
  };
  for (const auto& size : sizes) {
    ASSERT_TRUE(s.x()
                    .Tool({"xdotool", "windowsize", s.window(), std::to_string(size.width),
                           std::to_string(size.height)})
                    .ok());
    ASSERT_TRUE(s.GetsGeometry(size.width, size.height)) << size.what;
    ASSERT_TRUE(s.ShowsInMemoryPicture()) << size.what;
  }
  // Keys still arrive: the move is made at the last size.
  ASSERT_TRUE(s.Focus());
  s.Type("\ne5\n");
  ASSERT_TRUE(s.ShowsInMemoryPicture());
}

// The window manager is told that the window may shrink to a quarter of
// the picture's size, not below (the hint comes once the first picture is
// shown).
TEST_F(WindowSizeTest, TheSmallestSizeIsAQuarterOfThePicture) {
  if (!OnPath("xprop")) GTEST_SKIP() << "reading the size hints needs xprop (Debian: x11-utils)";
  RunningProgram s(OnScreen(800, 600));
  ASSERT_TRUE(s.StartAtTheCredits());
  std::string hints;
  for (const auto deadline = Clock::now() + kDeadline; Clock::now() < deadline;) {
    hints = s.x().Tool({"xprop", "-id", s.window(), "WM_NORMAL_HINTS"}).out;
    if (hints.find("minimum size: 160 by 120") != std::string::npos) break;
    std::this_thread::sleep_for(milliseconds(40));
  }
  EXPECT_NE(hints.find("program specified minimum size: 160 by 120"), std::string::npos) << hints;
}

// F11 and Alt+Enter switch to full screen and back; they are no key for
// the program, so they do not leave the credits panel.
TEST_F(WindowSizeTest, FullScreenAndBackWithF11AndAltEnter) {
#ifndef SATRANC_E2E_WM
  GTEST_SKIP() << "full screen needs the stand-in window manager, which needs Xlib";
#endif
  ProgramOptions options = OnScreen(1400, 1050);
  options.window_manager = true;
  options.environment.push_back({"SDL_EVENT_LOGGING", "1"});
  RunningProgram s(options);
  ASSERT_TRUE(s.StartAtTheCredits());
  const auto windowed = s.Geometry();
  ASSERT_TRUE(windowed);

  for (const char* toggle : {"F11", "alt+Return"}) {
    s.Press(toggle, "");
    ASSERT_TRUE(s.GetsGeometry(1400, 1050, std::pair{0, 0}))
        << toggle << " to full screen" << SwitchLog(s);
    ASSERT_TRUE(s.ShowsInMemoryPicture()) << toggle << " to full screen";
    s.Press(toggle, "");
    ASSERT_TRUE(s.GetsGeometry(windowed->width, windowed->height))
        << toggle << " back" << SwitchLog(s);
    ASSERT_TRUE(s.ShowsInMemoryPicture()) << toggle << " back";
  }
  s.Type("x");
  ASSERT_TRUE(s.ShowsInMemoryPicture());
}

}  // namespace
}  // namespace e2e
