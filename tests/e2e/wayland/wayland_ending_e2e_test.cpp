// How the program ends in a Wayland session, and which way it takes to
// the compositor: a lost compositor is a lost display (the run-time error
// and its code, as on X11), a close from the compositor is a quit, and no
// run is silent.
#include <gtest/gtest.h>

#include <string>

#include "e2e/wayland/wayland_program.h"
#include "e2e/x_server.h"
#include "support/runtime_error_line.h"

namespace e2e {
namespace {

constexpr const char* kGraphicsMessage = "BGI Error: Graphics not initialized (use InitGraph)\n";
constexpr const char* kAppId = "io.github.satranc.satranc";

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n') + 1); }

class WaylandEndingTest : public WaylandTest, public ::testing::WithParamInterface<Path> {};

std::string PathName(const ::testing::TestParamInfo<Path>& info) {
  return info.param == Path::Native ? "Native" : "XWayland";
}

// The display lost in a line read: the run-time error, its code, no
// "^C" as for a closed window.
::testing::AssertionResult EndedAsLostDisplay(WaylandSession& s) {
  const auto status = s.WaitForExit();
  if (auto r = ExitedWith(status, 100); !r) {
    return r << "; stdout: " << s.ProgramOutput() << " stderr: " << s.ProgramErrors();
  }
  if (!testing_support::IsRuntimeErrorLine(s.ProgramOutput())) {
    return ::testing::AssertionFailure() << "stdout: " << s.ProgramOutput();
  }
  return ::testing::AssertionSuccess();
}

// The compositor goes away (killed) while the program waits in a line;
// under XWayland the X server goes with it.
TEST_P(WaylandEndingTest, TheCompositorKilledIsALostDisplay) {
  WaylandSession s(At(GetParam(), 1600, 1200, 1));
  ASSERT_TRUE(s.StartAtTheBoard());
  s.Type("e7");
  ASSERT_TRUE(s.ShowsInMemoryPicture());
  s.sway().Kill();
  EXPECT_TRUE(EndedAsLostDisplay(s));
}

// Closing the window from the compositor (its kill command, as a title
// bar's close button does) is a quit: "^C" and 255, as the manual says.
TEST_P(WaylandEndingTest, ACloseFromTheCompositorEndsWithCaretCAnd255) {
  WaylandSession s(At(GetParam(), 1600, 1200, 1));
  ASSERT_TRUE(s.StartAtTheBoard());
  ASSERT_TRUE(s.sway().Command("[pid=" + std::to_string(s.program().pid()) + "] kill"));
  EXPECT_TRUE(ExitedWith(s.WaitForExit(), 255));
  EXPECT_EQ(s.ProgramOutput(), "^C\n");
}

INSTANTIATE_TEST_SUITE_P(Paths, WaylandEndingTest, ::testing::Values(Path::Native, Path::XWayland),
                         PathName);

// Natively, keys typed while the program is stopped go into the
// compositor's buffer for it, which a stopped process never empties. Once
// full, a compositor drops the client (sway on libwayland-server 1.23):
// when the program runs on, that is a lost display, told as one. Another
// keeps the client and lets the buffer grow (libwayland-server 1.26): the
// program then gets every key when it runs on, and goes on as usual.
TEST_F(WaylandTest, KeysWhileStoppedArriveOrEndAsALostDisplay) {
  WaylandSession s(At(Path::Native, 1600, 1200, 1));
  ASSERT_TRUE(s.StartAtTheBoard());
  s.Type("e7");
  ASSERT_TRUE(s.ShowsInMemoryPicture());
  s.Stop();
  const std::string keys(1000, 'a');
  const CommandResult typed = s.sway().Tool({"wtype", keys}, milliseconds(60000));
  EXPECT_TRUE(typed.ok()) << typed.status.Describe();
  s.Typed(keys);
  s.Continue();
  // A picture of the keys can only come from a client kept; a client
  // dropped ends before it (the picture's wait gives up when it ends).
  if (!s.ShowsInMemoryPicture()) {
    EXPECT_TRUE(EndedAsLostDisplay(s));
    return;
  }
  s.Press("Escape", "\x1b");
  s.Type("mt\n");
  EXPECT_TRUE(ExitedWith(s.WaitForExit(), 0)) << "stderr: " << s.ProgramErrors();
  EXPECT_EQ(s.ProgramOutput(), "");
}

// In a Wayland session the program takes the native way whenever
// WAYLAND_DISPLAY is set (sharp at every scale), whatever DISPLAY says,
// unless the user names a driver; with no display it can open it says
// which and why, and ends as without one.
struct ChoiceCase {
  const char* name;
  Path session;  // XWayland: DISPLAY set, and live
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;
  const char* shell;  // the window's way, or nullptr: no window, a message naming
  const char* named;  // this display
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class WaylandChoiceTest : public WaylandTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(WaylandChoiceTest, TakesTheWayTheSessionOffers) {
  const ChoiceCase& c = GetParam();
  SessionOptions options = At(c.session, 1600, 1200, 2);
  options.environment = c.environment;
  // A display no server has: its number unused, its socket absent.
  for (auto& [name, value] : options.environment) {
    if (value && *value == "dead") {
      *value = name == "DISPLAY" ? DisplayName(UnusedDisplayNumber()) : "wayland-dead";
    }
  }
  options.expect_window = c.shell != nullptr;
  WaylandSession s(options);
  ASSERT_TRUE(s.Start());
  if (c.shell == nullptr) {
    EXPECT_TRUE(ExitedWith(s.WaitForExit(), 1));
    EXPECT_EQ(s.ProgramOutput(), kGraphicsMessage);
    const std::string why = FirstLine(s.ProgramErrors());
    EXPECT_EQ(why.rfind("satranc: ", 0), 0u) << why;
    std::string named = c.named;
    for (const auto& [name, value] : options.environment) {
      if (name == c.named && value) named = *value;
    }
    EXPECT_NE(why.find(named), std::string::npos) << why << " names not " << named;
    EXPECT_FALSE(s.FindView());
    return;
  }
  const auto view = s.FindView();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->shell, c.shell);
  EXPECT_EQ(view->title, "Satran\xC3\xA7");
  if (std::string(c.shell) == "xdg_shell") {
    EXPECT_EQ(view->app_id, kAppId);
  }
  EXPECT_TRUE(s.ShowsInMemoryPicture());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sessions, WaylandChoiceTest, ::testing::Values(
    ChoiceCase{"BothDisplaysSet", Path::XWayland, {{"SDL_VIDEODRIVER", std::nullopt}}, "xdg_shell", ""},
    ChoiceCase{"OnlyWaylandDisplaySet", Path::Native, {}, "xdg_shell", ""},
    ChoiceCase{"DeadDisplayLiveWaylandDisplay", Path::Native, {{"DISPLAY", "dead"}}, "xdg_shell", ""},
    ChoiceCase{"X11AskedFor", Path::XWayland, {{"SDL_VIDEODRIVER", "x11"}}, "xwayland", ""},
    ChoiceCase{"X11AskedForDeadDisplay", Path::Native,
               {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", "dead"}}, nullptr, "DISPLAY"},
    ChoiceCase{"DeadWaylandDisplayOnly", Path::Native, {{"WAYLAND_DISPLAY", "dead"}}, nullptr,
               "WAYLAND_DISPLAY"}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

}  // namespace
}  // namespace e2e
