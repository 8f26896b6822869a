#include "platform/sdl/sdl_keys.h"

#include <cstdint>

#include "platform/text/cp857.h"

namespace platform::sdl {

namespace {

// PC scan codes of the keys that reach ReadKey as 0 and then the code.
enum Scan : std::uint8_t {
  kF1 = 0x3B,  // F1..F10 follow on
  kHome = 0x47,
  kUp = 0x48,
  kPageUp = 0x49,
  kLeft = 0x4B,
  kRight = 0x4D,
  kEnd = 0x4F,
  kDown = 0x50,
  kPageDown = 0x51,
  kInsert = 0x52,
  kDelete = 0x53,
  kShiftTab = 0x0F,
  kF12 = 0x86,
};

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kTab = 9;
constexpr std::uint8_t kEsc = 27;

// The cursor block and the keypad without NumLock.
std::optional<std::uint8_t> NavigationScan(SDL_Scancode code, bool num_lock) {
  switch (code) {
    case SDL_SCANCODE_HOME: return kHome;
    case SDL_SCANCODE_UP: return kUp;
    case SDL_SCANCODE_PAGEUP: return kPageUp;
    case SDL_SCANCODE_LEFT: return kLeft;
    case SDL_SCANCODE_RIGHT: return kRight;
    case SDL_SCANCODE_END: return kEnd;
    case SDL_SCANCODE_DOWN: return kDown;
    case SDL_SCANCODE_PAGEDOWN: return kPageDown;
    case SDL_SCANCODE_INSERT: return kInsert;
    case SDL_SCANCODE_DELETE: return kDelete;
    default: break;
  }
  if (num_lock) return std::nullopt;  // the keypad then types digits as text
  switch (code) {
    case SDL_SCANCODE_KP_7: return kHome;
    case SDL_SCANCODE_KP_8: return kUp;
    case SDL_SCANCODE_KP_9: return kPageUp;
    case SDL_SCANCODE_KP_4: return kLeft;
    case SDL_SCANCODE_KP_6: return kRight;
    case SDL_SCANCODE_KP_1: return kEnd;
    case SDL_SCANCODE_KP_2: return kDown;
    case SDL_SCANCODE_KP_3: return kPageDown;
    case SDL_SCANCODE_KP_0: return kInsert;
    case SDL_SCANCODE_KP_PERIOD: return kDelete;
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
    if ((*p & 0xC0) != 0x80) return 0xFFFD;  // stops at the terminating 0 too
    c = (c << 6) | (*p++ & 0x3Fu);
  }
  return c;
}

}  // namespace

bool IsFullscreenToggle(const SDL_Keysym& key) {
  if (key.scancode == SDL_SCANCODE_F11) return true;
  const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
  return enter && (key.mod & KMOD_ALT) != 0;
}

std::optional<Key> KeyForKeyDown(const SDL_Keysym& key) {
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  const bool shift = (key.mod & KMOD_SHIFT) != 0;
  switch (key.scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER: return Key::Char(kEnter);
    case SDL_SCANCODE_BACKSPACE: return Key::Char(kBackspace);
    case SDL_SCANCODE_ESCAPE: return Key::Char(kEsc);
    case SDL_SCANCODE_TAB: return shift ? Key::Extended(kShiftTab) : Key::Char(kTab);
    case SDL_SCANCODE_PAUSE:
      if (ctrl) return Key::Break();
      return std::nullopt;
    case SDL_SCANCODE_F12: return Key::Extended(kF12);
    default: break;
  }
  if (key.scancode >= SDL_SCANCODE_F1 && key.scancode <= SDL_SCANCODE_F10) {
    return Key::Extended(static_cast<std::uint8_t>(kF1 + (key.scancode - SDL_SCANCODE_F1)));
  }
  if (const auto scan = NavigationScan(key.scancode, (key.mod & KMOD_NUM) != 0)) {
    return Key::Extended(*scan);
  }
  // Ctrl+letter makes no text; the letter is the one of the user's layout.
  if (ctrl && key.sym >= SDLK_a && key.sym <= SDLK_z) {
    return Key::Char(static_cast<std::uint8_t>(key.sym - SDLK_a + 1));
  }
  return std::nullopt;
}

void AppendTextKeys(const char* utf8, std::deque<Key>& keys) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p != 0) {
    const int byte = UnicodeToCp857(NextCodePoint(p));
    // Only printable characters come as text; a control code would act as
    // an editing key.
    if (byte >= 32 && byte != 127 && byte <= 255) keys.push_back(Key::Char(static_cast<std::uint8_t>(byte)));
  }
}

}  // namespace platform::sdl
