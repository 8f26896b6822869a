// The keys outside the line editor, by the names the documents give them,
// and what each does. The one statement of them: the documents' key lists
// are checked against this table, and the program's own key handling (the
// turn's end word, the console's Ctrl+Break, the window's and the page's key
// translation) is tested against it.
#pragma once

#include <cstdint>

namespace platform::keyboard {

enum class KeyDoes : std::uint8_t {
  EndGame,           // a word typed into a source box in place of a square
  EndProgram,        // at once, at any wait: "^C" and exit code 255
  SwitchFullScreen,  // the window's and the page's own: the program never sees it
};

struct CommandKey {
  const char* name;
  KeyDoes does;
};
// clang-format off
inline constexpr CommandKey kCommandKeys[] = {
    {"mt",         KeyDoes::EndGame},
    {"Ctrl+Break", KeyDoes::EndProgram},
    {"F11",        KeyDoes::SwitchFullScreen},
    {"Alt+Enter",  KeyDoes::SwitchFullScreen},
};
// clang-format on

}  // namespace platform::keyboard
