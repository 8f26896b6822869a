// The program as a hostile user meets it: started with its standard
// streams closed, buried under keys typed while it was stopped, on screens
// smaller than its picture or of few colours, pointed at a display that
// is not there.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#ifdef SATRANC_E2E_XLIB
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#endif
#ifdef SATRANC_E2E_XTEST
#include <X11/extensions/XTest.h>
#endif

#include <bit>
#include <map>
#include <thread>

#include "e2e/running_program.h"
#include "e2e/window_test.h"
#include "platform/display/picture/picture.h"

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
  ProgramOptions options;
  options.launcher = {"/bin/sh", "-c",
                      std::string("exec \"$0\" \"$@\" ") + GetParam().redirections};
  RunningProgram s(options);
  ASSERT_TRUE(s.StartAtTheCredits());
  s.Press("ctrl+Pause", "");
  const auto status = s.WaitForExit();
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_TRUE(status->exited && status->code == 255) << status->Describe();
}

// A screen the window refuses makes the program write its reason on
// standard error: with a descriptor left closed that would go into the
// display connection, which then breaks or hangs. It must end with the
// graphics layer's exit code instead.
TEST_P(ClosedStreamsTest, ARefusedScreenStillEndsTheProgramWithCodeOne) {
  ProgramOptions options;
  options.launcher = {"/bin/sh", "-c",
                      std::string("exec \"$0\" \"$@\" ") + GetParam().redirections};
  options.screen_depth = 8;
  options.expect_window = false;
  RunningProgram s(options);
  ASSERT_TRUE(s.Start());
  const auto status = s.WaitForExit();
  ASSERT_TRUE(status) << "the program did not end: was its message on standard error written "
                         "into the display connection?";
  EXPECT_TRUE(status->exited && status->code == 1) << status->Describe();
}

INSTANTIATE_TEST_SUITE_P(Streams, ClosedStreamsTest,
                         ::testing::Values(ClosedStreamsCase{"Stdout", ">&-"},
                                           ClosedStreamsCase{"Stderr", "2>&-"},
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
  RunningProgram s;
  ASSERT_TRUE(s.StartAtTheBoard());

  std::vector<Stroke> strokes;
  for (int i = 0; i < kLetters; ++i) Tap(strokes, XK_a);
  strokes.push_back({XK_Control_L, true});
  Tap(strokes, XK_a);
  strokes.push_back({XK_Control_L, false});
  for (const KeySym key : {XK_e, XK_7, XK_Return, XK_e, XK_5, XK_Return}) Tap(strokes, key);
  s.Stop();
  ASSERT_TRUE(FakeKeys(s.x(), strokes));
  s.Continue();

  KeyScript expected = s.script();
  expected.TypeAhead(std::string(kLetters, 'a') + "\x01" + "e7\ne5\n");
  EXPECT_TRUE(s.Shows(expected.Run().picture));
  EXPECT_EQ(s.ProgramErrors(), "");
#endif
}

// The program's own line; a sanitized build may add its report after it.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n') + 1); }

// The window cannot make the buffer it sends the picture in band by band
// (memory short): it shows the picture through SDL's window surface
// instead, at the start and after every key.
TEST_F(HostileTest, WithoutItsBandBufferTheWindowStillShowsThePicture) {
#ifndef SATRANC_E2E_NO_BAND_BUFFER
  GTEST_SKIP() << "the band buffer's failure is made by a preloaded library, which needs Xlib";
#else
#ifdef SATRANC_E2E_LSAN_SUPPRESSIONS
  // The sanitizer's runtime looks up the functions it wraps with dlsym
  // relative to itself, which a preloaded dlsym would get wrong.
  GTEST_SKIP() << "a preloaded dlsym and the sanitizer's runtime do not go together";
#endif
  ProgramOptions options;
  options.launcher = {"env", std::string("LD_PRELOAD=") + SATRANC_E2E_NO_BAND_BUFFER};
  RunningProgram s(options);
  ASSERT_TRUE(s.StartAtTheBoard());
  s.Type("e7");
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
  RunningProgram s(OnScreen(c.width, c.height));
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

#ifdef SATRANC_E2E_XLIB
// A colour channel of 8 bits, and one as the X server reads it back (16
// bits), in the steps of a channel of `bits` bits.
unsigned Steps8(unsigned value, int bits) {
  const unsigned top = (1u << bits) - 1;
  return (value * top + 127) / 255;
}
unsigned Steps16(unsigned value, int bits) {
  const unsigned long top = (1ul << bits) - 1;
  return static_cast<unsigned>((value * top + 32767) / 65535);
}

// Reads the window's pixels as the screen shows them (through its colour
// map: XQueryColors), at 1x, and compares each with the palette colour of
// the picture's pixel, in the steps the screen's channels have.
::testing::AssertionResult ShowsInPaletteColours(RunningProgram& s,
                                                 const platform::Picture& picture) {
  ::Display* const display = XOpenDisplay(s.x().name().c_str());
  if (display == nullptr) return ::testing::AssertionFailure() << "cannot open " << s.x().name();
  const Window window = std::stoul(s.window());
  std::string problem = "the window was not read";
  const auto deadline = Clock::now() + kDeadline;
  while (Clock::now() < deadline) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    XImage* image = nullptr;
    if (attributes.width != platform::kScreenWidth ||
        attributes.height != platform::kScreenHeight) {
      problem = "the window is " + std::to_string(attributes.width) + "x" +
                std::to_string(attributes.height) + ", not at 1x";
    } else {
      image = XGetImage(display, window, 0, 0, platform::kScreenWidth, platform::kScreenHeight,
                        AllPlanes, ZPixmap);
    }
    if (image != nullptr) {
      const Visual* const visual = attributes.visual;
      const int bits[3] = {std::popcount(visual->red_mask), std::popcount(visual->green_mask),
                           std::popcount(visual->blue_mask)};
      std::map<unsigned long, XColor> colours;
      for (int y = 0; y < platform::kScreenHeight; ++y) {
        for (int x = 0; x < platform::kScreenWidth; ++x) colours[XGetPixel(image, x, y)] = {};
      }
      for (auto& [pixel, colour] : colours) {
        colour.pixel = pixel;
        XQueryColor(display, attributes.colormap, &colour);
      }
      int wrong = 0;
      std::string first;
      for (int y = 0; y < platform::kScreenHeight; ++y) {
        for (int x = 0; x < platform::kScreenWidth; ++x) {
          const XColor& got = colours[XGetPixel(image, x, y)];
          const std::uint8_t index = picture[static_cast<std::size_t>(y) * platform::kScreenWidth +
                                             static_cast<std::size_t>(x)];
          const platform::Rgb want = platform::kPalette[index];
          const unsigned got_steps[3] = {Steps16(got.red, bits[0]), Steps16(got.green, bits[1]),
                                         Steps16(got.blue, bits[2])};
          const unsigned want_steps[3] = {Steps8(want.r, bits[0]), Steps8(want.g, bits[1]),
                                          Steps8(want.b, bits[2])};
          if (got_steps[0] == want_steps[0] && got_steps[1] == want_steps[1] &&
              got_steps[2] == want_steps[2]) {
            continue;
          }
          if (wrong++ == 0) {
            std::ostringstream where;
            where << "(" << x << ", " << y << ") colour " << +index << " shows as " << +got_steps[0]
                  << "," << +got_steps[1] << "," << +got_steps[2] << " of " << (1 << bits[0]) - 1
                  << "," << (1 << bits[1]) - 1 << "," << (1 << bits[2]) - 1 << ", not "
                  << +want_steps[0] << "," << +want_steps[1] << "," << +want_steps[2];
            first = where.str();
          }
        }
      }
      XDestroyImage(image);
      if (wrong == 0) {
        XCloseDisplay(display);
        return ::testing::AssertionSuccess();
      }
      problem = std::to_string(wrong) + " pixels wrong, the first " + first;
    }
    std::this_thread::sleep_for(milliseconds(50));
  }
  XCloseDisplay(display);
  return ::testing::AssertionFailure() << problem;
}
#endif

struct DepthCase {
  const char* name;
  int depth;
  std::vector<std::string> server_arguments;
};

void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }

class ScreenDepthTest : public WindowTest, public ::testing::WithParamInterface<DepthCase> {};

// Every colour of the picture shows as the palette's colour, as near as the
// screen's channels can come, on screens of 16, 24 and 30 bits.
TEST_P(ScreenDepthTest, ThePictureShowsInThePalettesColours) {
#ifndef SATRANC_E2E_XLIB
  GTEST_SKIP() << "reading the window's colours needs Xlib in this build";
#else
  ProgramOptions options;
  options.screen_depth = GetParam().depth;
  options.server_arguments = GetParam().server_arguments;
  RunningProgram s(options);
  ASSERT_TRUE(s.Start());
  EXPECT_TRUE(ShowsInPaletteColours(s, s.script().Run().picture)) << "the credits";
  ASSERT_TRUE(s.Focus());
  s.Type("x");
  EXPECT_TRUE(ShowsInPaletteColours(s, s.script().Run().picture)) << "the board";
#endif
}

INSTANTIATE_TEST_SUITE_P(Depths, ScreenDepthTest,
                         ::testing::Values(DepthCase{"Bits16", 16, {}}, DepthCase{"Bits24", 24, {}},
                                           DepthCase{"Bits30", 30, {}},
                                           DepthCase{"Bits24TrueColorOnly", 24, {"-cc", "4"}}),
                         [](const auto& test) { return std::string(test.param.name); });

// A screen of 256 colours from a colour map: the window is refused, the
// graphics do not open, and the program says why: the window's own depth
// check where SDL opens such a display, or SDL's reason where SDL itself
// refuses it (SDL 3 has no palettized modes); never that the display
// could not be reached.
TEST_F(HostileTest, AScreenOf256ColoursIsRefusedWithAMessage) {
  ProgramOptions options;
  options.screen_depth = 8;
  options.expect_window = false;
  RunningProgram s(options);
  ASSERT_TRUE(s.Start());
  const auto status = s.WaitForExit();
  ASSERT_TRUE(status) << "the program still runs";
  EXPECT_TRUE(status->exited && status->code == 1) << status->Describe();
  EXPECT_EQ(s.ProgramOutput(), "BGI Error: Graphics not initialized (use InitGraph)\n");
  const std::string why = FirstLine(s.ProgramErrors());
  const std::string refused =
      "satranc: the display " + s.x().name() + " (DISPLAY) cannot be used: ";
  if (why.rfind(refused, 0) == 0) {
    EXPECT_GT(why.size(), refused.size() + 1) << "SDL gave no reason";
  } else {
    EXPECT_EQ(why,
              "satranc: the display has 8 bits a pixel; the window needs true colour of 15 bits "
              "or more\n");
  }
}

}  // namespace
}  // namespace e2e
