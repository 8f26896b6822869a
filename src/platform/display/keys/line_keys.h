// The keys that edit a line being typed: each control code the line editor
// answers to, by the name the documents give its key, and what it does to
// the line. The one statement of those keys: the console's line editor
// (platform/console/line_editor.h) carries them out, the fuzzer's model of
// the echo follows them, the browser's page keeps them from the browser's
// own shortcuts, and the documents' key lists (the README, the manual page,
// the Windows README, --help) and the fuzzer's dictionary are checked
// against them.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform::keyboard {

enum class LineEdit : std::uint8_t {
  Finish,     // the line is done
  RemoveOne,  // its last character goes
  RemoveAll,  // the whole line goes
  RecallOne,  // the buffer's next character comes back
  RecallAll,  // the rest of the buffer comes back
  Type,       // a printable character goes on the end while there is room
  Nothing,    // every other control code, Ctrl-Z among them
};

struct LineKey {
  std::uint8_t code;
  const char* name;
  LineEdit edit;
};
// clang-format off
inline constexpr LineKey kLineKeys[] = {
    {13, "Enter",     LineEdit::Finish},
    {8,  "Backspace", LineEdit::RemoveOne},
    {19, "Ctrl+S",    LineEdit::RemoveOne},
    {27, "Esc",       LineEdit::RemoveAll},
    {1,  "Ctrl+A",    LineEdit::RemoveAll},
    {4,  "Ctrl+D",    LineEdit::RecallOne},
    {6,  "Ctrl+F",    LineEdit::RecallAll},
};
// clang-format on

constexpr LineEdit EditOf(std::uint8_t ch) {
  for (const LineKey& key : kLineKeys) {
    if (key.code == ch) return key.edit;
  }
  return ch >= 32 ? LineEdit::Type : LineEdit::Nothing;
}

// The letter of a key named "Ctrl+A" .. "Ctrl+Z"; 0 for any other name.
constexpr char CtrlLetterOf(std::string_view name) {
  if (name.size() != 6 || name.substr(0, 5) != "Ctrl+" || name[5] < 'A' || name[5] > 'Z') return 0;
  return name[5];
}

// Whether Ctrl with the letter of control code `code` (1 for A) is one of
// the table's keys by its own name: Ctrl+A is, Ctrl+M is not, although it
// types Enter's 13, nor Ctrl+H with Backspace's 8.
constexpr bool IsEditingCtrlLetter(std::uint8_t code) {
  for (const LineKey& key : kLineKeys) {
    if (key.code == code && CtrlLetterOf(key.name) == 'A' + code - 1) return true;
  }
  return false;
}

}  // namespace platform::keyboard
