// The console and keyboard layer: text cursor, line input with echo into
// the graphics picture in 8x16 cells, and the keyboard buffer.
#pragma once

#include <cstdint>
#include <string>

// A text read from one line typed into an input box: at most 2 characters,
// code page 857 bytes.
struct FieldText {
  std::uint8_t length = 0;
  std::uint8_t chars[2] = {0, 0};

  std::string_view View() const {
    return {reinterpret_cast<const char*>(chars), length};
  }
  bool operator==(std::string_view other) const { return View() == other; }
};

void GotoXY(std::uint8_t column, std::uint8_t row);
// Reads one line at the cursor, with echo; keeps its first 2 characters.
void ReadField(FieldText& text);
// The status of the last read: 0, or the run-time error it caused.
std::uint16_t InputStatus();
// Ends the program with the run-time error report when the last read failed.
void CheckInputStatus();
std::uint8_t ReadKey();
bool KeyPressed();
void ClrScr();

namespace platform {
// Back to the state of a process that has not started: cursor at (1, 1),
// keyboard buffer and line buffer empty.
void ResetConsole();
}  // namespace platform
