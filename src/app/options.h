// The command line. Started without arguments the program is what it
// always was; the options only say how its window opens, or ask for a text
// (the usage, the version) instead of a game.
#pragma once

#include <string>

#include "platform/display/seam/make_display.h"

struct CommandLine {
  enum class Action { Play, Help, Version, BadUsage };
  Action action = Action::Play;
  platform::DisplayOptions window;
  // For BadUsage: what was wrong, as one line for standard error.
  std::string problem;
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// For every action but Play: the usage or the version for standard output,
// or the problem for standard error, and the exit code (0, or 2 for bad
// usage). Nothing of the display is touched, so no window ever opens for
// these.
struct Answer {
  int exit_code;
  std::string out;
  std::string err;
};
Answer AnswerTo(const CommandLine& command);

std::string UsageText();
std::string VersionText();
