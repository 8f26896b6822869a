/*
 * Runs the game against locally owned screens and turns the ProgramHalt that ends it into an exit
 * code.
 */
#include "app/run_in_window.h"

#include <memory>

#include "app/entry.h"
#include "platform/display/display.h"
#include "platform/graphics/graphics.h"
#include "platform/process/halt.h"
#include "platform/process/text_screen.h"

int RunInWindow(const platform::WindowOptions& options) {
  platform::StdoutTextScreen text_screen;
  platform::InstallTextScreen(&text_screen);
  const std::unique_ptr<platform::Display> display = platform::MakeWindowDisplay(options);
  platform::InstallDisplay(display.get());
  try {
    SatrancMain();
  } catch (const platform::ProgramHalt& halt) {
    // A halt in mid-game skips SatrancMain's own CloseGraph; here the display still exists.
    CloseGraph();
    return halt.exit_code;
  }
}
