/*
 * Installs the text screen and display, runs the game, and turns the ProgramHalt exception that
 * ends it into an exit code.
 */
#include "app/run_on_display.h"

#include <memory>

#include "app/entry.h"
#include "platform/display/registry/current_display.h"
#include "platform/display/seam/display.h"
#include "platform/graphics/graphics.h"
#include "platform/process/halt.h"
#include "platform/process/text_screen.h"

int RunOnDisplay(const platform::DisplayOptions& options) {
  platform::StdoutTextScreen text_screen;
  platform::InstallTextScreen(&text_screen);
  const std::unique_ptr<platform::Display> display = platform::MakeDisplay(options);
  platform::InstallDisplay(display.get());
  try {
    SatrancMain();
  } catch (const platform::ProgramHalt& halt) {
    // A halt in mid-game skips SatrancMain's own CloseGraph; after a normal end this is a second
    // call.
    CloseGraph();
    return halt.exit_code;
  }
}
