// The line editor's rules: what each key typed into a line does to the line
// and to the buffer it shares with the lines read before. The console's
// ReadField carries them out and echoes what changed; the fuzzer's model of
// the echo follows the same rules, and the key lists of the documents (the
// README, the manual page, the Windows README, --help) are checked against
// kLineKeys.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

inline constexpr std::size_t kLineMax = 126;  // characters kept of one line

enum class LineEdit : std::uint8_t {
  Finish,     // the line is done
  RemoveOne,  // its last character goes
  RemoveAll,  // the whole line goes
  RecallOne,  // the buffer's next character comes back
  RecallAll,  // the rest of the buffer comes back
  Type,       // a printable character goes on the end while there is room
  Nothing,    // every other control code, Ctrl-Z among them
};

// The control codes that edit the line, by the names the documents give
// their keys.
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

// The line buffer, shared between reads: Ctrl-D and Ctrl-F bring back
// characters of the line read before, or ones just removed.
struct LineBuffer {
  std::uint8_t chars[kLineMax] = {};
  std::size_t length = 0;  // how many of them can come back
};

// The length of a line of `length` characters after the key `ch`. What is
// typed goes into the buffer, which a longer line lengthens; the end of a
// line leaves the buffer as long as the line.
std::size_t EditLine(LineBuffer& buffer, std::size_t length, std::uint8_t ch);

}  // namespace platform
