// The program as a hostile user meets it: started with its standard
// streams closed, buried under keys typed while it was stopped, on screens
// smaller than its picture or of few colours, pointed at a display that
// is not there.
#include <gtest/gtest.h>

#include <string>

#include "e2e/program_session.h"
#include "e2e/window_test.h"

namespace e2e {
namespace {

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

}  // namespace
}  // namespace e2e
