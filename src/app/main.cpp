#include <cstdio>

#include "app/options.h"
#include "app/run_on_display.h"
#include "platform/process/standard_streams.h"

int main(int argc, char** argv) {
  // Before anything is written: a --help answer goes there too.
  platform::OpenClosedStandardStreams();
  const CommandLine command = ParseCommandLine(argc, argv);
  if (command.action != CommandLine::Action::Play) {
    // Plain stdio: a stream library would triple the size of a static
    // executable for these few lines.
    const Answer answer = AnswerTo(command);
    std::fputs(answer.out.c_str(), stdout);
    std::fputs(answer.err.c_str(), stderr);
    return answer.exit_code;
  }
  return RunOnDisplay(command.window);
}
