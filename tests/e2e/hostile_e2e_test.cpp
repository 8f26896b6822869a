// The program as a hostile user meets it: started with its standard
// streams closed, buried under keys typed while it was stopped, on screens
// smaller than its picture or of few colours, pointed at a display that
// is not there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#ifdef SATRANC_E2E_XTEST
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#endif

#include "e2e/program_session.h"
#include "e2e/window_test.h"

namespace e2e {
namespace {

class HostileTest : public WindowTest {};

#ifdef SATRANC_E2E_XTEST
struct Stroke {
  KeySym key;
  bool down;
};

void Tap(std::vector<Stroke>& strokes, KeySym key) {
  strokes.push_back({key, true});
  strokes.push_back({key, false});
}

// Sends key presses and releases through the XTest extension, as a
// keyboard would, as fast as the server takes them (xdotool takes a
// fraction of a second for each few hundred).
::testing::AssertionResult FakeKeys(const XServer& x, const std::vector<Stroke>& strokes) {
  ::Display* const display = XOpenDisplay(x.name().c_str());
  if (display == nullptr) return ::testing::AssertionFailure() << "cannot open " << x.name();
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  const bool xtest = XTestQueryExtension(display, &event_base, &error_base, &major, &minor) != 0;
  for (std::size_t i = 0; xtest && i < strokes.size(); ++i) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, strokes[i].key),
                      strokes[i].down ? True : False, CurrentTime);
    if (i % 2000 == 1999) XSync(display, False);
  }
  XSync(display, False);
  XCloseDisplay(display);
  if (!xtest) return ::testing::AssertionFailure() << "the server has no XTest";
  return ::testing::AssertionSuccess();
}
#endif

struct ClosedStreamsCase {
  const char* name;
  const char* redirections;  // for the shell that starts the program
};

void PrintTo(const ClosedStreamsCase& c, std::ostream* os) { *os << c.name; }

class ClosedStreamsTest : public WindowTest,
                          public ::testing::WithParamInterface<ClosedStreamsCase> {};

// A descriptor left closed would be taken by the display connection, and
// "^C" written into it: the program must still end at Ctrl+Break.
TEST_P(ClosedStreamsTest, CtrlBreakStillEndsTheProgram) {
  SessionOptions options;
  options.launcher = {"/bin/sh", "-c", std::string("exec \"$0\" \"$@\" ") + GetParam().redirections};
  ProgramSession s(options);
  ASSERT_TRUE(s.Start());
  ASSERT_TRUE(s.ShowsInMemoryPicture());
  ASSERT_TRUE(s.Focus());
  s.Press("ctrl+Pause", "");
  const auto status = s.WaitForExit();
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_TRUE(status->exited && status->code == 255) << status->Describe();
}

INSTANTIATE_TEST_SUITE_P(
    Streams, ClosedStreamsTest,
    ::testing::Values(ClosedStreamsCase{"Stdout", ">&-"},
                      ClosedStreamsCase{"StdinAndStderr", "<&- 2>&-"},
                      ClosedStreamsCase{"AllThree", "<&- >&- 2>&-"}),
    [](const auto& test) { return std::string(test.param.name); });

// Keys typed while the program is stopped wait in the X server and come
// at once when it runs on; far more than SDL's event queue holds (65535
// events, three for each letter), and every one of them arrives, in order,
// with its modifiers: after the letters (the line keeps 126 of them)
// Ctrl+A empties the line and white's move e7-e5 is made.
TEST_F(HostileTest, AHugeBacklogOfKeysArrivesWhole) {
#ifndef SATRANC_E2E_XTEST
  GTEST_SKIP() << "typing a backlog needs the XTest extension's library in this build";
#else
  constexpr int kLetters = 40000;
  ProgramSession s;
  ASSERT_TRUE(s.Start());
  ASSERT_TRUE(s.ShowsInMemoryPicture());
  ASSERT_TRUE(s.Focus());
  s.Type("x");
  ASSERT_TRUE(s.ShowsInMemoryPicture());

  std::vector<Stroke> strokes;
  for (int i = 0; i < kLetters; ++i) Tap(strokes, XK_a);
  strokes.push_back({XK_Control_L, true});
  Tap(strokes, XK_a);
  strokes.push_back({XK_Control_L, false});
  for (const KeySym key : {XK_e, XK_7, XK_Return, XK_e, XK_5, XK_Return}) Tap(strokes, key);
  s.Stop();
  ASSERT_TRUE(FakeKeys(s.x(), strokes));
  s.Continue();

  KeyScript expected;
  expected.Type("x");
  expected.TypeAhead(std::string(kLetters, 'a') + "\x01" + "e7\ne5\n");
  EXPECT_TRUE(s.Shows(expected.Run().picture));
  EXPECT_EQ(s.ProgramErrors(), "");
#endif
}

struct NoDisplayMessageCase {
  const char* name;
  bool display_set;  // DISPLAY names a server that is not there
};

void PrintTo(const NoDisplayMessageCase& c, std::ostream* os) { *os << c.name; }

class NoDisplayMessageTest : public ::testing::TestWithParam<NoDisplayMessageCase> {};

// Why the graphics did not open, on standard error: with DISPLAY set, that
// the display it names could not be opened, and which.
TEST_P(NoDisplayMessageTest, SaysWhyOnStandardError) {
  Environment env;
  env.Unset("WAYLAND_DISPLAY").Unset("XDG_RUNTIME_DIR").Unset("SDL_VIDEODRIVER");
  std::string expected;
  if (GetParam().display_set) {
    const std::string name = ":" + std::to_string(UnusedDisplayNumber());
    env.Set("DISPLAY", name);
    expected = "satranc: cannot open the display " + name + " (DISPLAY)\n";
  } else {
    env.Unset("DISPLAY");
    expected = "satranc: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
  }
  ProgramSession s;
  s.StartWithoutServer(env);
  const auto status = s.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->exited && status->code == 1) << status->Describe();
  EXPECT_EQ(s.ProgramErrors(), expected);
}

INSTANTIATE_TEST_SUITE_P(Ways, NoDisplayMessageTest,
                         ::testing::Values(NoDisplayMessageCase{"DisplayUnset", false},
                                           NoDisplayMessageCase{"NoServerAtDisplay", true}),
                         [](const auto& test) { return std::string(test.param.name); });

// The window cannot make the buffer it sends the picture in band by band
// (memory short): it shows the picture through SDL's window surface
// instead, at the start and after every key.
TEST_F(HostileTest, WithoutItsBandBufferTheWindowStillShowsThePicture) {
#ifndef SATRANC_E2E_NO_BAND_BUFFER
  GTEST_SKIP() << "the band buffer's failure is made by a preloaded library, which needs Xlib";
#else
  const char* asan = std::getenv("ASAN_OPTIONS");
  SessionOptions options;
  options.launcher = {"env", std::string("LD_PRELOAD=") + SATRANC_E2E_NO_BAND_BUFFER,
                      // The sanitizer's runtime would want to come first.
                      std::string("ASAN_OPTIONS=") + (asan != nullptr ? std::string(asan) + ":" : "") +
                          "verify_asan_link_order=0"};
  ProgramSession s(options);
  ASSERT_TRUE(s.Start());
  ASSERT_TRUE(s.ShowsInMemoryPicture());
  ASSERT_TRUE(s.Focus());
  s.Type("xe7");
  EXPECT_TRUE(s.ShowsInMemoryPicture());
#endif
}

struct SmallScreenCase {
  const char* name;
  int width, height;
};

void PrintTo(const SmallScreenCase& c, std::ostream* os) { *os << c.name; }

class SmallScreenTest : public WindowTest, public ::testing::WithParamInterface<SmallScreenCase> {};

// On a screen too small for the picture at 1x, with room for a window
// manager's frame and title bar, the window opens smaller than the
// picture, whole on the screen, and shows all of the picture shrunk.
TEST_P(SmallScreenTest, TheWindowOpensWholeOnTheScreenWithRoomForAFrame) {
  const SmallScreenCase& c = GetParam();
  ProgramSession s(OnScreen(c.width, c.height));
  ASSERT_TRUE(s.Start());
  const auto g = s.Geometry();
  ASSERT_TRUE(g);
  EXPECT_GE(g->x, 0);
  EXPECT_GE(g->y, 0);
  EXPECT_LE(g->x + g->width, c.width);
  EXPECT_LE(g->y + g->height, c.height);
  EXPECT_LT(g->width, c.width) << "no room left for a frame";
  EXPECT_LT(g->height, c.height) << "no room left for a title bar";
  EXPECT_TRUE(s.ShowsInMemoryPicture());
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreenTest,
                         ::testing::Values(SmallScreenCase{"Quarter", 320, 240},
                                           SmallScreenCase{"Smaller", 400, 300},
                                           SmallScreenCase{"AsLargeAsThePicture", 640, 480}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace e2e
