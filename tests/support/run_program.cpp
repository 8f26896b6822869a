/*
 * Runs the program's main routine inside the test process and gathers its exit code, text and last
 * picture. The text screen and display are installed before the start; a halt or the end of the
 * key script arrives as an exception and is caught here, so the same cleanup follows both.
 */
#include "support/run_program.h"

#include "app/entry.h"
#include "platform/console/console.h"
#include "platform/display/registry/current_display.h"
#include "platform/display/seam/display.h"
#include "platform/graphics/graphics.h"
#include "platform/reset.h"
#include "platform/process/halt.h"
#include "platform/process/text_screen.h"

namespace testing_support {

namespace {

class CapturedText final : public platform::TextScreen {
 public:
  // Keeps a reference, so the string must outlive this object.
  explicit CapturedText(std::string& out) : out_(out) {}
  void Write(std::string_view text) override { out_.append(text); }

 private:
  std::string& out_;
};

}  // namespace

RunResult RunProgram(platform::MemoryDisplay& display) {
  RunResult result;
  CapturedText text(result.text_output);
  platform::InstallTextScreen(&text);
  platform::InstallDisplay(&display);
  try {
    SatrancMain();
  } catch (const platform::ProgramHalt& halt) {
    result.exit_code = halt.exit_code;
  } catch (const platform::KeysExhausted&) {
  }
  // Copied before CloseGraph, so that closing cannot change the picture handed back.
  result.picture = platform::Screen();
  // Leave no graphics open on a display that is about to go away.
  CloseGraph();
  // `text` dies with this call, so it must not stay installed.
  platform::InstallTextScreen(nullptr);
  return result;
}

RunResult RunProgramWithKeys(std::string_view keys) {
  platform::MemoryDisplay display;
  display.Type(keys);
  return RunProgram(display);
}

void OpenTestGraphics(platform::MemoryDisplay& display) { platform::OpenGraphicsOn(display); }

}  // namespace testing_support
