// What the program's keyboard gets from SDL's key events.
//
// Printable characters come from SDL's text input, so the user's keyboard
// layout counts (a Turkish layout gives ç ş ğ ı İ ö ü); they are handed on
// as code page 857 bytes. A key press that makes text yields only that text,
// so no key arrives twice. Key presses that never make text give a control
// code (Enter, Backspace, Esc, Tab, Ctrl+letter), Ctrl+Break, or an
// extended key with its PC scan code, as the PC keyboard BIOS reported them.
#pragma once

#include <SDL.h>

#include <deque>
#include <optional>

#include "platform/display/seam/display.h"

namespace platform::sdl {

// F11 and Alt+Enter switch between the window and full screen; the program
// never sees them.
bool IsFullscreenToggle(const SDL_Keysym& key);

// The program's key for a key press, or nothing when the press makes text
// (that arrives as text input) or means nothing to a PC program (a
// modifier alone, say).
std::optional<Key> KeyForKeyDown(const SDL_Keysym& key);

// Appends the characters of one text input (UTF-8) as CP857 keys; a
// character that CP857 does not have is dropped.
void AppendTextKeys(const char* utf8, std::deque<Key>& keys);

}  // namespace platform::sdl
