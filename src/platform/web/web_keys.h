// What the program's keyboard gets from the browser's key events.
//
// The page hands on each `keydown` as its `KeyboardEvent.key` (a character,
// or a key name such as "Enter" or "ArrowUp") with its modifiers, and each
// character that an input method or a dead key composed into the page's
// text field on its own. The program gets the same keys as from the
// desktop's window: printable characters as code page 857 bytes (so the
// user's keyboard layout counts), control codes for Enter, Backspace, Esc,
// Tab and Ctrl+letter, Ctrl+Break, and extended keys with their PC scan
// codes, as the PC keyboard BIOS reported them.
//
// Plain C++, so that the table can be tested without a browser.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/display/seam/display.h"

namespace platform::web {

// KeyboardEvent's modifier flags, as the page packs them.
enum Modifier : unsigned {
  kCtrl = 1,
  kAlt = 2,
  kShift = 4,
  kMeta = 8,
  kAltGraph = 16,
};

struct KeyDown {
  // KeyboardEvent.key when it names a key ("Enter", "F5", "ArrowUp").
  std::string_view name;
  // Its character when KeyboardEvent.key is one character; 0 otherwise.
  char32_t character = 0;
  unsigned modifiers = 0;
};

struct KeyAction {
  // What the program gets, if anything.
  std::optional<Key> key;
  // The browser's own action for the key is prevented: the program uses
  // the key, or it is the full-screen switch. Keys the browser needs for
  // itself (F5, Ctrl+R, Ctrl+W, the cursor keys) keep their action even
  // where the program also gets them as "any key".
  bool take = false;
  // F11 and Alt+Enter switch full screen; the program never sees them.
  bool toggle_fullscreen = false;
};

KeyAction ActionForKeyDown(const KeyDown& key);

// The program's key for one composed character; nothing for a character
// code page 857 does not have, or one that is not printable.
std::optional<Key> KeyForText(char32_t character);

}  // namespace platform::web
