// Runs the whole program in-process on the in-memory display.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/display/memory/memory_display.h"
#include "platform/display/picture/picture.h"

namespace testing_support {

struct RunResult {
  // Empty when the program was still waiting for a key as the script ran out.
  std::optional<int> exit_code;
  std::string text_output;    // what went to the text screen (stdout)
  platform::Picture picture;  // the screen as the program left it
};

// Runs SatrancMain from a process-start state with `display` installed.
// Game state (Board, FromX, ...) is left as the run left it.
RunResult RunProgram(platform::MemoryDisplay& display);
// The same with keys typed one at a time as the program asks ('\n' = Enter).
RunResult RunProgramWithKeys(std::string_view keys);

// For tests of single drawing operations: process-start state, a memory
// display installed and graphics opened (black screen, InitGraph's defaults).
void OpenTestGraphics(platform::MemoryDisplay& display);

// Palette index at (x, y) of a picture.
inline int PixelAt(const platform::Picture& p, int x, int y) {
  return p[static_cast<std::size_t>(y * platform::kScreenWidth + x)];
}

}  // namespace testing_support
