#include <iostream>

#include "app/options.h"
#include "app/run_in_window.h"
#include "platform/standard_streams.h"

int main(int argc, char** argv) {
  // Before anything is written: a --help answer goes there too.
  platform::OpenClosedStandardStreams();
  const CommandLine command = ParseCommandLine(argc, argv);
  if (command.action != CommandLine::Action::Play) return Answer(command, std::cout, std::cerr);
  return RunInWindow(command.window);
}
