// The console and keyboard layer. The text screen of 80x25 cells of 8x16
// pixels lies over the graphics picture; line input echoes into it. The
// keyboard buffer holds whole keys in the order they were pressed.
#include "platform/console/console.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <optional>

#include "platform/display/registry/current_display.h"
#include "platform/display/seam/display.h"
#include "platform/display/picture/picture.h"
#include "platform/graphics/graphics.h"
#include "platform/process/code_offset.h"
#include "platform/process/halt.h"
#include "platform/process/text_screen.h"
#include "platform/text/fonts.h"

namespace {

constexpr std::uint8_t kColumns = platform::kTextColumns;
constexpr std::uint8_t kRows = platform::kTextRows;
constexpr std::uint8_t kTextColour = 7;  // light grey on black, as found at start

// A read that failed because the display went away: the status of a read
// from a device that failed.
constexpr std::uint16_t kReadFailed = 100;

platform::ConsoleState& state = platform::Console;

// Takes what the display has delivered; with `wait`, blocks for more after
// showing the picture as it now is.
void Pump(bool wait) {
  if (state.lost || !platform::GraphicsOpen()) return;
  auto& display = platform::CurrentDisplay();
  if (wait && platform::ScreenChanged()) {
    display.Show();
    platform::MarkScreenShown();
  }
  const std::size_t before = state.keys.size();
  if (!display.ReadInput(state.keys, wait)) state.lost = true;
  // Only the keys just come are looked at, so that a long buffer costs
  // once and not at every key taken from it.
  state.break_waiting =
      state.break_waiting || std::any_of(state.keys.begin() + static_cast<std::ptrdiff_t>(before),
                                         state.keys.end(), [](const auto& k) {
                                           return k.kind == platform::Key::Kind::Break ||
                                                  k.kind == platform::Key::Kind::Quit;
                                         });
}

// Ctrl+Break (and closing the window) wins over everything typed before
// it: the buffer is emptied, ^C is echoed, the program ends with 255.
void CheckBreak() {
  if (!state.break_waiting) return;
  state.keys.clear();
  state.break_waiting = false;
  state.pending_scan.reset();
  platform::WriteText("^C\n");
  platform::Halt(255);
}

// The next key, waiting for one if needed. Empty when none can come: the
// display is gone, or graphics are closed and nothing is left in the buffer.
std::optional<platform::Key> NextKey() {
  for (;;) {
    Pump(false);
    CheckBreak();
    if (!state.keys.empty()) {
      const platform::Key key = state.keys.front();
      state.keys.pop_front();
      return key;
    }
    if (state.lost || !platform::GraphicsOpen()) return std::nullopt;
    Pump(true);
  }
}

// Where in the program a failed read was made, as the segment:offset pair
// of the run-time error line: the caller's offset in the executable.
void ReportRuntimeError(std::uint16_t status, const void* place) {
  const std::uintptr_t offset = platform::OffsetInModule(place);
  char line[64];
  std::snprintf(line, sizeof line, "Runtime error %03u at %04X:%04X.\n", status,
                static_cast<unsigned>((offset >> 16) & 0xFFFF),
                static_cast<unsigned>(offset & 0xFFFF));
  platform::WriteText(line);
  platform::Halt(status);
}

// Paints the cursor's cell whole: the glyph in the text colour, the rest
// black. Cells outside the picture are not drawn.
void PaintCell(std::uint8_t ch) {
  const int left = (state.column - 1) * platform::kCellWidth;
  const int top = (state.row - 1) * platform::kCellHeight;
  if (top + platform::kCellHeight > platform::kScreenHeight) return;
  const std::uint8_t* glyph = platform::Font8x16Glyph(ch);
  auto& picture = platform::Screen();
  for (int y = 0; y < platform::kCellHeight; ++y) {
    for (int x = 0; x < platform::kCellWidth; ++x) {
      const bool on = (glyph[y] & (0x80 >> x)) != 0;
      picture[static_cast<std::size_t>((top + y) * platform::kScreenWidth + left + x)] =
          on ? kTextColour : 0;
    }
  }
  platform::MarkScreenChanged();
}

void CursorForward() {
  if (++state.column > kColumns) {
    state.column = 1;
    ++state.row;
  }
}

void CursorBack() {
  if (state.column > 1) {
    --state.column;
  } else if (state.row > 1) {
    state.column = kColumns;
    --state.row;
  }
}

void Echo(std::uint8_t ch) {
  PaintCell(ch);
  CursorForward();
}

void Unecho() {
  CursorBack();
  PaintCell(' ');
}

}  // namespace

namespace platform {
ConsoleState Console;
}  // namespace platform

void GotoXY(std::uint8_t column, std::uint8_t row) {
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
  state.column = column;
  state.row = row;
}

void ReadField(FieldText& text) {
  // An extended key's scan code left by ReadKey belongs to a key already
  // taken; it is not part of this line.
  state.pending_scan.reset();
  state.status = 0;
  std::size_t length = 0;
  for (;;) {
    const std::optional<platform::Key> key = NextKey();
    if (!key) {
      state.status = kReadFailed;
      break;
    }
    if (key->kind != platform::Key::Kind::Char) continue;  // extended keys do nothing
    const std::uint8_t ch = key->code;
    const std::size_t before = length;
    length = platform::EditLine(state.line, length, ch);
    for (std::size_t i = length; i < before; ++i) Unecho();
    for (std::size_t i = before; i < length; ++i) Echo(state.line.chars[i]);
    if (platform::keyboard::EditOf(ch) == platform::keyboard::LineEdit::Finish) {
      state.column = 1;
      if (state.row < kRows) ++state.row;
      break;
    }
  }
  text.length = static_cast<std::uint8_t>(std::min<std::size_t>(length, 2));
  for (std::size_t i = 0; i < 2; ++i) text.chars[i] = i < text.length ? state.line.chars[i] : 0;
}

void CheckInputStatus() {
  const std::uint16_t status = state.status;
  state.status = 0;
  if (status != 0) ReportRuntimeError(status, __builtin_return_address(0));
}

std::uint8_t ReadKey() {
  if (state.pending_scan) {
    const std::uint8_t scan = *state.pending_scan;
    state.pending_scan.reset();
    return scan;
  }
  const std::optional<platform::Key> key = NextKey();
  if (!key) {
    // No window is left to type into after CloseGraph: nothing to wait for.
    if (state.lost) ReportRuntimeError(kReadFailed, __builtin_return_address(0));
    return 0;
  }
  if (key->kind == platform::Key::Kind::Extended) {
    state.pending_scan = key->code;
    return 0;
  }
  return key->code;
}

bool KeyPressed() {
  Pump(false);
  CheckBreak();
  return state.pending_scan.has_value() || !state.keys.empty();
}

// The text screen the user started the program from is left as it was:
// only the cursor goes home.
void ClrScr() {
  state.column = 1;
  state.row = 1;
}
