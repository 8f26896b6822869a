#include <iostream>
#include <memory>

#include "app/entry.h"
#include "app/options.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/halt.h"
#include "platform/window.h"

int main(int argc, char** argv) {
  const CommandLine command = ParseCommandLine(argc, argv);
  if (command.action != CommandLine::Action::Play) return Answer(command, std::cout, std::cerr);
  platform::StdoutTextScreen text_screen;
  platform::InstallTextScreen(&text_screen);
  const std::unique_ptr<platform::Display> display = platform::MakeWindowDisplay(command.window);
  platform::InstallDisplay(display.get());
  try {
    SatrancMain();
  } catch (const platform::ProgramHalt& halt) {
    CloseGraph();
    return halt.exit_code;
  }
}
