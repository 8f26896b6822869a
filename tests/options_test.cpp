// The command line: what each argument list asks for, and what is answered
// on which stream with which exit code.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/options.h"
#include "platform/process/help_option.h"

namespace {

using Action = CommandLine::Action;

// Runs whole argument lists through ParseCommandLine and, where no game is to start, through
// AnswerTo, which turns the parsed command into output, error text and exit code. Parse builds an
// argv as main receives it, with the program's name first; the pointers borrow from args, which
// therefore has to live through the call. Tables hold the cases, and each failure is traced to its
// argument list. The remaining tests cover the system's own help option, bad scales and the layout
// of the usage text.
CommandLine Parse(std::vector<std::string> args) {
  std::vector<const char*> argv{"satranc"};
  for (const auto& arg : args) argv.push_back(arg.c_str());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(OptionsTest, ArgumentsThatStartAGame) {
  const struct {
    std::vector<std::string> args;
    bool fullscreen;
    // 0 when no scale was given. It cannot be mistaken for a request, since a given scale has to
    // be at least 1.
    int scale;
  } cases[] = {
      {{}, false, 0},  // no arguments: the window as it always opened
      {{"--fullscreen"}, true, 0},
      {{"--scale", "3"}, false, 3},
      {{"--scale=2"}, false, 2},
      {{"--scale", "1", "--fullscreen"}, true, 1},
      {{"--scale", "2", "--scale", "4"}, false, 4},  // the last one counts
      {{"--scale", "007"}, false, 7},
      {{"--fullscreen", "--"}, true, 0},  // the end of the options, nothing after it
      {{"--scale", "99999999999999999999"}, false, INT_MAX},  // reduced to fit later
  };
  for (const auto& c : cases) {
    const CommandLine command = Parse(c.args);
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(command.action, Action::Play);
    EXPECT_EQ(command.window.fullscreen, c.fullscreen);
    // Leading zeros do not make a number octal, so 007 is 7, and a number too large for int
    // becomes INT_MAX instead of an error.
    EXPECT_EQ(command.window.scale, c.scale);
  }
}

// Arguments are taken in order, and a help request ends the reading, so a bad option after it goes
// unreported. After "--" even -h is a plain argument, and since the program takes none, it is
// refused. Help and version go to standard output with code 0, misuse to standard error with code
// 2.
TEST(OptionsTest, AnswersWithoutAGame) {
  const struct {
    std::vector<std::string> args;
    int exit_code;
    std::string out;  // the first line on standard output, "" for none
    std::string err;  // the whole of standard error
  } cases[] = {
      {{"--help"}, 0, "Usage: satranc [OPTION]...", ""},
      {{"--scale", "2", "--help"}, 0, "Usage: satranc [OPTION]...", ""},
      {{"--version"}, 0, "satranc " + std::string(SATRANC_TEST_VERSION), ""},
      {{"--help", "--bogus"}, 0, "Usage: satranc [OPTION]...", ""},  // answered at once
      {{"--bogus"}, 2, "", "satranc: unknown option '--bogus' (see 'satranc --help')\n"},
      {{"-h"}, 0, "Usage: satranc [OPTION]...", ""},
      {{"--scale", "2", "-h"}, 0, "Usage: satranc [OPTION]...", ""},
      {{"--", "-h"}, 2, "", "satranc: unexpected argument '-h' (see 'satranc --help')\n"},
      {{"-h=1"}, 2, "", "satranc: unknown option '-h=1' (see 'satranc --help')\n"},
      {{"-help"}, 2, "", "satranc: unknown option '-help' (see 'satranc --help')\n"},
      {{"--", "--help"}, 2, "", "satranc: unexpected argument '--help' (see 'satranc --help')\n"},
      {{"e2"}, 2, "", "satranc: unexpected argument 'e2' (see 'satranc --help')\n"},
      {{"-"}, 2, "", "satranc: unexpected argument '-' (see 'satranc --help')\n"},
      {{"--scale"},
       2,
       "",
       "satranc: option '--scale' needs a whole number of at least 1 (see 'satranc --help')\n"},
      {{"--help=me"}, 2, "", "satranc: option '--help' takes no value (see 'satranc --help')\n"},
      {{"--fullscreen=1"},
       2,
       "",
       "satranc: option '--fullscreen' takes no value (see 'satranc --help')\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CommandLine command = Parse(c.args);
    EXPECT_NE(command.action, Action::Play);
    const Answer answer = AnswerTo(command);
    EXPECT_EQ(answer.exit_code, c.exit_code);
    // Cuts the output at its first newline. Where there is no output, find gives npos and substr
    // returns the empty text, which matches the cases without any.
    EXPECT_EQ(answer.out.substr(0, answer.out.find('\n')), c.out);
    EXPECT_EQ(answer.err, c.err);
  }
}

// "/?" asks for the usage where the system's programs take it so
// (Windows); elsewhere it is a path, and no option.
TEST(OptionsTest, TheSystemsOwnHelpOption) {
  const Answer answer = AnswerTo(Parse({"/?"}));
  // A null result means the system has no such option; "/?" is then refused like any other plain
  // argument.
  if (platform::SystemHelpOption() != nullptr) {
    EXPECT_EQ(std::string(platform::SystemHelpOption()), "/?");
    EXPECT_EQ(answer.exit_code, 0);
    EXPECT_EQ(answer.out, UsageText());
  } else {
    EXPECT_EQ(answer.exit_code, 2);
    EXPECT_EQ(answer.err, "satranc: unexpected argument '/?' (see 'satranc --help')\n");
  }
}

TEST(OptionsTest, AScaleMustBeAWholeNumberOfAtLeastOne) {
  // Several of these would get past a lenient conversion such as strtol, which skips leading
  // blanks, accepts a plus sign and stops quietly at the x of "2x".
  for (const char* value : {"0", "-1", "+2", "2x", "1.5", " 2", "", "two", "0x10"}) {
    SCOPED_TRACE(value);
    // The argument after --scale is taken as its value even when it starts with a dash, so "-1" is
    // reported as a bad scale and not as an unknown option.
    const CommandLine separate = Parse({"--scale", value});
    const CommandLine joined = Parse({std::string("--scale=") + value});
    EXPECT_EQ(separate.action, Action::BadUsage);
    EXPECT_EQ(joined.action, Action::BadUsage);
    EXPECT_EQ(separate.problem,
              "satranc: option '--scale' needs a whole number of at least 1, not '" +
                  std::string(value) + "' (see 'satranc --help')");
    // Both spellings must give the same message, word for word.
    EXPECT_EQ(joined.problem, separate.problem);
  }
}

TEST(OptionsTest, TheUsageNamesEveryOptionTheKeysAndTheExitCodes) {
  const std::string usage = UsageText();
  for (const char* part :
       {"--fullscreen", "--scale N", "-h, --help", "--version", "Keys:", "mt, Enter", "Ctrl+Break",
        "F11, Alt+Enter", "Exit status:", "  0 ", "  1 ", "  2 ", "  255 "}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  }
  for (std::size_t start = 0, end; start < usage.size(); start = end + 1) {
    end = usage.find('\n', start);
    // The newline is not counted: a line of 79 characters passes and one of 80 fails.
    EXPECT_LE(end - start, 79u) << usage.substr(start, end - start);
  }
}

}  // namespace
