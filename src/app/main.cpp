#include <memory>

#include "app/entry.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/halt.h"
#include "platform/window.h"

int main() {
  platform::StdoutTextScreen text_screen;
  platform::InstallTextScreen(&text_screen);
  const std::unique_ptr<platform::Display> display = platform::MakeWindowDisplay();
  platform::InstallDisplay(display.get());
  try {
    SatrancMain();
  } catch (const platform::ProgramHalt& halt) {
    CloseGraph();
    return halt.exit_code;
  }
}
