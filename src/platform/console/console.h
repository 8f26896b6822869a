// The console and keyboard layer: text cursor, line input with echo into
// the graphics picture in 8x16 cells, and the keyboard buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/console/line_editor.h"
#include "platform/display/seam/display.h"
#include "vocabulary/field_text.h"

namespace platform {

// The text screen: 80 x 25 cells of 8 x 16 pixels over the picture; cell
// (column, row), counted from 1, has its top-left pixel at
// ((column - 1) * 8, (row - 1) * 16).
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;
inline constexpr std::uint8_t kTextColumns = 80;
inline constexpr std::uint8_t kTextRows = 25;

// Everything the console keeps between calls; a process starts with
// Console = {}, the cursor at (1, 1) and both buffers empty.
struct ConsoleState {
  std::uint8_t column = 1;
  std::uint8_t row = 1;
  std::deque<Key> keys;                      // the keyboard buffer
  bool break_waiting = false;                // a Break or Quit is among the keys
  std::optional<std::uint8_t> pending_scan;  // second half of an extended key
  LineBuffer line;                           // shared between reads (line_editor.h)
  std::uint16_t status = 0;                  // of the last read
  bool lost = false;                         // the display has gone away
};
extern ConsoleState Console;

}  // namespace platform

void GotoXY(std::uint8_t column, std::uint8_t row);
// Reads one line at the cursor, with echo; keeps its first 2 characters.
void ReadField(FieldText& text);
// Ends the program with the run-time error report when the last read failed.
void CheckInputStatus();
std::uint8_t ReadKey();
bool KeyPressed();
void ClrScr();
