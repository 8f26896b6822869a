// The ways the real program ends, and its exit codes: by exit(), never by
// a signal, so the caller sees the program's own exit code.
#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>

#include "e2e/running_program.h"
#include "e2e/window_test.h"
#include "support/runtime_error_line.h"

namespace e2e {
namespace {

constexpr const char* kGraphicsMessage = "BGI Error: Graphics not initialized (use InitGraph)\n";

class EndingTest : public WindowTest {};

// The play loop's one test, after black's move: a key typed while black's
// move is being made ends the program normally.
TEST_F(EndingTest, AKeyWaitingAfterBlacksMoveEndsWithExitCodeZero) {
  RunningProgram s;
  ASSERT_TRUE(s.StartAtTheCredits());
  s.Type("xe7\ne5\nd2\nd4");
  ASSERT_TRUE(s.ShowsInMemoryPicture());
  s.Stop();
  s.Type("\nq");
  s.Continue();
  EXPECT_TRUE(ExitedWith(s.WaitForExit(), 0));
  EXPECT_EQ(s.ProgramOutput(), "");
  EXPECT_EQ(s.script().Run().exit_code, 0);  // as on the in-memory platform
}

TEST_F(EndingTest, MtInWhitesSourceBoxEndsWithExitCodeZero) {
  RunningProgram s;
  ASSERT_TRUE(s.StartAtTheBoard());
  s.Type("mt\n");
  EXPECT_TRUE(ExitedWith(s.WaitForExit(), 0));
  EXPECT_EQ(s.ProgramOutput(), "");
}

enum class Break { CtrlPause, CloseWindow, Interrupt, Terminate };

struct BreakCase {
  const char* name;
  Break how;
  bool at_credits;  // else in a line read
};

// Test names and failure messages show the case by its name.
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class BreakTest : public WindowTest, public ::testing::WithParamInterface<BreakCase> {};

// Ctrl+Break is Ctrl+Pause; closing the window, SIGINT and SIGTERM end the
// program the same way, while it waits: "^C" and exit code 255.
TEST_P(BreakTest, EndsAtOnceWithCaretCAndExitCode255) {
  const BreakCase& c = GetParam();
  RunningProgram s;
  if (c.at_credits) {
    ASSERT_TRUE(s.StartAtTheCredits());
  } else {
    ASSERT_TRUE(StartToAHalfTypedLine(s));
  }
  switch (c.how) {
    case Break::CtrlPause: s.Press("ctrl+Pause", ""); break;
    case Break::CloseWindow:
#ifndef SATRANC_E2E_XLIB
      GTEST_SKIP() << "closing the window needs Xlib in this build";
#endif
      ASSERT_TRUE(s.x().RequestClose(s.window()));
      break;
    case Break::Interrupt: s.program().Signal(SIGINT); break;
    case Break::Terminate: s.program().Signal(SIGTERM); break;
  }
  EXPECT_TRUE(ExitedWith(s.WaitForExit(), 255));
  EXPECT_EQ(s.ProgramOutput(), "^C\n");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BreakTest,
    ::testing::Values(BreakCase{"CtrlPauseInALine", Break::CtrlPause, false},
                      BreakCase{"CtrlPauseAtTheCredits", Break::CtrlPause, true},
                      BreakCase{"ClosingTheWindow", Break::CloseWindow, false},
                      BreakCase{"Sigint", Break::Interrupt, false},
                      BreakCase{"SigtermAtTheCredits", Break::Terminate, true}),
    [](const auto& test) { return std::string(test.param.name); });

struct NoDisplayCase {
  const char* name;
  bool display_set;  // DISPLAY names a server that is not there
};

// Test names and failure messages show the case by its name.
void PrintTo(const NoDisplayCase& c, std::ostream* os) { *os << c.name; }

class NoDisplayTest : public ::testing::TestWithParam<NoDisplayCase> {};

// Without a display the graphics do not open and the first drawing
// operation ends the program; no tools are needed for this one. Why they
// did not open goes to standard error first: with DISPLAY set, that the
// display it names could not be opened, and which.
TEST_P(NoDisplayTest, EndsWithTheGraphicsMessageAndExitCodeOne) {
  Environment env;
  env.Unset("WAYLAND_DISPLAY").Unset("XDG_RUNTIME_DIR").Unset("SDL_VIDEODRIVER");
  std::string why;
  if (GetParam().display_set) {
    const std::string name = DisplayName(UnusedDisplayNumber());
    env.Set("DISPLAY", name);
    why = "satranc: cannot open the display " + name + " (DISPLAY)\n";
  } else {
    env.Unset("DISPLAY");
    why = "satranc: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
  }
#ifdef SATRANC_E2E_LSAN_SUPPRESSIONS
  env.Set("LSAN_OPTIONS", "suppressions=" SATRANC_E2E_LSAN_SUPPRESSIONS);
#endif
  RunningProgram s;
  s.StartWithoutServer(env);
  EXPECT_TRUE(ExitedWith(s.WaitForExit(), 1));
  EXPECT_EQ(s.ProgramOutput(), kGraphicsMessage);
  // The program's own line; a sanitized build may add its report after it.
  const std::string errors = s.ProgramErrors();
  EXPECT_EQ(errors.substr(0, errors.find('\n') + 1), why);
}

INSTANTIATE_TEST_SUITE_P(Ways, NoDisplayTest,
                         ::testing::Values(NoDisplayCase{"DisplayUnset", false},
                                           NoDisplayCase{"NoServerAtDisplay", true}),
                         [](const auto& test) { return std::string(test.param.name); });

class DisplayLostTest : public WindowTest, public ::testing::WithParamInterface<bool> {};

// The X server goes away while the program waits for a key: the read
// fails and the program reports it with its run-time error line, with the
// status as exit code; no hang, no signal, no core.
TEST_P(DisplayLostTest, EndsWithTheRuntimeErrorAndItsCode) {
  const bool at_credits = GetParam();
  RunningProgram s;
  if (at_credits) {
    ASSERT_TRUE(s.StartAtTheCredits());
  } else {
    ASSERT_TRUE(StartToAHalfTypedLine(s));
  }
  s.x().Kill();
  const auto status = s.WaitForExit();
  ASSERT_TRUE(status) << "the program still runs without its display";
  EXPECT_TRUE(status->exited) << status->Describe();
  EXPECT_NE(status->code, 0);
  EXPECT_EQ(status->code, 100);
  EXPECT_TRUE(testing_support::IsRuntimeErrorLine(s.ProgramOutput()))
      << "stdout: " << s.ProgramOutput();
}

INSTANTIATE_TEST_SUITE_P(Waits, DisplayLostTest, ::testing::Values(true, false),
                         [](const auto& test) {
                           return std::string(test.param ? "AtTheCredits" : "InALine");
                         });

}  // namespace
}  // namespace e2e
