#include "platform/sdl/sdl_keys.h"

#include <cstdint>

#include "platform/display/keys/pc_keyboard.h"

namespace platform::sdl {

namespace {

// The cursor block and the keypad without NumLock.
std::optional<std::uint8_t> NavigationScan(SDL_Keycode key, bool num_lock) {
  switch (key) {
    case SDLK_HOME: return keyboard::kHome;
    case SDLK_UP: return keyboard::kUp;
    case SDLK_PAGEUP: return keyboard::kPageUp;
    case SDLK_LEFT: return keyboard::kLeft;
    case SDLK_RIGHT: return keyboard::kRight;
    case SDLK_END: return keyboard::kEnd;
    case SDLK_DOWN: return keyboard::kDown;
    case SDLK_PAGEDOWN: return keyboard::kPageDown;
    case SDLK_INSERT: return keyboard::kInsert;
    case SDLK_DELETE: return keyboard::kDelete;
    default: break;
  }
  if (num_lock) return std::nullopt;  // the keypad then types digits as text
  switch (key) {
    case SDLK_KP_7: return keyboard::kHome;
    case SDLK_KP_8: return keyboard::kUp;
    case SDLK_KP_9: return keyboard::kPageUp;
    case SDLK_KP_4: return keyboard::kLeft;
    case SDLK_KP_6: return keyboard::kRight;
    case SDLK_KP_1: return keyboard::kEnd;
    case SDLK_KP_2: return keyboard::kDown;
    case SDLK_KP_3: return keyboard::kPageDown;
    case SDLK_KP_0: return keyboard::kInsert;
    case SDLK_KP_PERIOD: return keyboard::kDelete;
    default: return std::nullopt;
  }
}

// Decodes one UTF-8 character at `p` and moves past it; U+FFFD for a
// malformed sequence, so that it is dropped.
char32_t NextCodePoint(const unsigned char*& p) {
  const unsigned char lead = *p++;
  int more = 0;
  char32_t c = 0;
  if (lead < 0x80) return lead;
  // The lead byte tells how many continuation bytes follow and holds the top bits. For ç, C3 A7,
  // it leaves 3, and 3 << 6 | 0x27 gives U+00E7.
  if ((lead & 0xE0) == 0xC0) {
    more = 1;
    c = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    more = 2;
    c = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    more = 3;
    c = lead & 0x07u;
  } else {
    return 0xFFFD;
  }
  for (; more > 0; --more) {
    // The byte that does not fit is left unread, so it is decoded next as a lead byte and the
    // caller's loop still meets the terminator.
    if ((*p & 0xC0) != 0x80) return 0xFFFD;  // stops at the terminating 0 too
    c = (c << 6) | (*p++ & 0x3Fu);
  }
  return c;
}

}  // namespace

// Keys are told by what they are in the keymap now (SDL's key code), not by
// where they sit (the scan code): the keymap may change while the program
// runs (a layout switch, each virtual keyboard's own keymap), and SDL's X11
// driver keeps the key places it read at its start, so that under a new
// keymap Enter or F1 may sit where Esc sat; the key codes SDL makes new
// from the keymap at every change.
bool IsFullscreenToggle(const SDL_Keysym& key) {
  if (key.sym == SDLK_F11) return true;
  const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  return enter && (key.mod & KMOD_ALT) != 0;
}

std::optional<Key> KeyForKeyDown(const SDL_Keysym& key) {
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  const bool shift = (key.mod & KMOD_SHIFT) != 0;
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return Key::Char(keyboard::kEnter);
    case SDLK_BACKSPACE: return Key::Char(keyboard::kBackspace);
    case SDLK_ESCAPE: return Key::Char(keyboard::kEsc);
    case SDLK_TAB: return shift ? Key::Extended(keyboard::kShiftTab) : Key::Char(keyboard::kTab);
    case SDLK_PAUSE:
      if (ctrl) return Key::Break();
      return std::nullopt;
    case SDLK_F12: return Key::Extended(keyboard::kF12);
    default: break;
  }
  if (key.sym >= SDLK_F1 && key.sym <= SDLK_F10) {
    return Key::Extended(static_cast<std::uint8_t>(keyboard::kF1 + (key.sym - SDLK_F1)));
  }
  if (const auto scan = NavigationScan(key.sym, (key.mod & KMOD_NUM) != 0)) {
    return Key::Extended(*scan);
  }
  // Ctrl+letter makes no text; the letter is the one of the user's layout.
  if (ctrl) {
    if (const auto code = keyboard::CtrlLetter(static_cast<char32_t>(key.sym)))
      return Key::Char(*code);
  }
  return std::nullopt;
}

void AppendTextKeys(const char* utf8, std::deque<Key>& keys) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p != 0) {
    // NextCodePoint moves on by at least one byte even when the sequence is malformed, so the loop
    // ends.
    if (const auto key = keyboard::TextKey(NextCodePoint(p))) keys.push_back(*key);
  }
}

}  // namespace platform::sdl
