// The window's key presses and text input against the program's keys: the
// same keys as the browser's page gives (tests/web_keys_test.cpp), in the
// PC keyboard's words.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/display/keys/line_keys.h"
#include "platform/display/seam/display.h"
#include "platform/sdl/sdl_keys.h"
#include "support/table_keys.h"

namespace {

using platform::Key;
using namespace platform::sdl;

struct Case {
  const char* what;
  SDL_Scancode scancode;
  SDL_Keycode sym;  // the key's character in the user's layout
  Uint16 mod;
  std::optional<Key> key;  // what the program gets from the press
};

// clang-format off
const Case kCases[] = {
    // Control keys, also with Ctrl.
    {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, Key::Char(13)},
    {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, Key::Char(13)},
    {"Ctrl+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL, Key::Char(13)},
    {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, Key::Char(8)},
    {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, Key::Char(27)},
    {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, Key::Char(9)},
    {"Shift+Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, Key::Extended(0x0F)},
    // Ctrl+letter of the layout: the line editor's, and any other.
    {"Ctrl+A", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, Key::Char(1)},
    {"Ctrl+Shift+A", SDL_SCANCODE_A, SDLK_a, KMOD_RCTRL | KMOD_LSHIFT, Key::Char(1)},
    {"Ctrl+S", SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL, Key::Char(19)},
    {"Ctrl+D", SDL_SCANCODE_D, SDLK_d, KMOD_LCTRL, Key::Char(4)},
    {"Ctrl+F", SDL_SCANCODE_F, SDLK_f, KMOD_RCTRL, Key::Char(6)},
    {"Ctrl+Z", SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL, Key::Char(26)},
    {"Ctrl+Y where the layout puts Z", SDL_SCANCODE_Y, SDLK_z, KMOD_LCTRL, Key::Char(26)},
    {"Ctrl+1", SDL_SCANCODE_1, SDLK_1, KMOD_LCTRL, std::nullopt},
    // Ctrl+Break, and Pause alone, which is nothing.
    {"Ctrl+Pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL, Key::Break()},
    {"Pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_NONE, std::nullopt},
    // Extended keys with the PC scan codes.
    {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, Key::Extended(0x3B)},
    {"F5", SDL_SCANCODE_F5, SDLK_F5, KMOD_NONE, Key::Extended(0x3F)},
    {"F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, Key::Extended(0x44)},
    {"F12", SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, Key::Extended(0x86)},
    {"Home", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, Key::Extended(0x47)},
    {"Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, Key::Extended(0x48)},
    {"PageUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, Key::Extended(0x49)},
    {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, Key::Extended(0x4B)},
    {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, Key::Extended(0x4D)},
    {"End", SDL_SCANCODE_END, SDLK_END, KMOD_NONE, Key::Extended(0x4F)},
    {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, Key::Extended(0x50)},
    {"PageDown", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, Key::Extended(0x51)},
    {"Insert", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, Key::Extended(0x52)},
    {"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, Key::Extended(0x53)},
    {"Ctrl+Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL, Key::Extended(0x4B)},
    // The keypad without NumLock is the cursor block; with it, it types
    // digits, which come as text.
    {"keypad 8", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NONE, Key::Extended(0x48)},
    {"keypad 1", SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_NONE, Key::Extended(0x4F)},
    {"keypad 0", SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NONE, Key::Extended(0x52)},
    {"keypad .", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NONE, Key::Extended(0x53)},
    {"keypad 8 with NumLock", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, std::nullopt},
    {"Up with NumLock", SDL_SCANCODE_UP, SDLK_UP, KMOD_NUM, Key::Extended(0x48)},
    // Presses that make text give nothing here: the text arrives as text
    // input, so no key comes twice. Modifiers alone mean nothing.
    {"e", SDL_SCANCODE_E, SDLK_e, KMOD_NONE, std::nullopt},
    {"Shift+E", SDL_SCANCODE_E, SDLK_e, KMOD_LSHIFT, std::nullopt},
    {"space", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, std::nullopt},
    {"AltGr+Q", SDL_SCANCODE_Q, SDLK_q, KMOD_MODE, std::nullopt},
    {"Shift", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
    {"Ctrl", SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL, std::nullopt},
};
// clang-format on

SDL_Keysym Keysym(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod) {
  SDL_Keysym key{};
  key.scancode = scancode;
  key.sym = sym;
  key.mod = mod;
  return key;
}

TEST(SdlKeysTest, KeyDownGivesThePcKeys) {
  for (const Case& c : kCases) {
    const SDL_Keysym key = Keysym(c.scancode, c.sym, c.mod);
    EXPECT_EQ(KeyForKeyDown(key), c.key) << c.what;
    EXPECT_FALSE(IsFullscreenToggle(key)) << c.what;
  }
}

TEST(SdlKeysTest, FullScreenSwitchIsF11OrAltEnter) {
  EXPECT_TRUE(IsFullscreenToggle(Keysym(SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE)));
  EXPECT_TRUE(IsFullscreenToggle(Keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT)));
  EXPECT_TRUE(IsFullscreenToggle(Keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT)));
}

// The press for each key of the PC keyboard's tables that is not a word
// (that comes as text input): a Ctrl+letter by its letter, the others by
// name; nothing for a name the window does not know.
std::optional<SDL_Keysym> NamedKeysym(std::string_view name) {
  struct Named {
    std::string_view name;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    Uint16 mod;
  };
  const Named kNamed[] = {
      {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE},
      {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE},
      {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE},
      {"Ctrl+Break", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL},
      {"F11", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE},
      {"Alt+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT},
  };
  for (const Named& n : kNamed) {
    if (n.name == name) return Keysym(n.scancode, n.sym, n.mod);
  }
  if (const char letter = platform::keyboard::CtrlLetterOf(name)) {
    const int offset = letter - 'A';
    return Keysym(static_cast<SDL_Scancode>(SDL_SCANCODE_A + offset), SDLK_a + offset, KMOD_LCTRL);
  }
  return std::nullopt;
}

// Every key the documents name comes through the window as the program
// takes it.
TEST(SdlKeysTest, TheTablesKeysComeThrough) {
  for (const testing_support::TableKey& table_key : testing_support::TableKeys()) {
    if (table_key.typed) {
      std::deque<Key> keys;
      AppendTextKeys(table_key.name.c_str(), keys);
      EXPECT_EQ(std::vector<Key>(keys.begin(), keys.end()), table_key.keys) << table_key.name;
      continue;
    }
    const auto key = NamedKeysym(table_key.name);
    ASSERT_TRUE(key) << "the window has no key for " << table_key.name;
    EXPECT_EQ(IsFullscreenToggle(*key), table_key.full_screen) << table_key.name;
    if (!table_key.full_screen) {
      const std::optional<Key> got = KeyForKeyDown(*key);
      EXPECT_EQ(got ? std::vector<Key>{*got} : std::vector<Key>{}, table_key.keys)
          << table_key.name;
    }
  }
}

// Text input in UTF-8: each character CP857 has and that is printable is
// its byte; any other character, a control code and a broken sequence are
// dropped.
TEST(SdlKeysTest, TextInputGivesCp857Bytes) {
  struct TextCase {
    const char* utf8;
    std::vector<std::uint8_t> bytes;
  };
  const TextCase cases[] = {
      {"e7", {'e', '7'}},
      {"\xC3\xA7\xC5\x9F\xC4\x9F\xC4\xB1\xC4\xB0\xC3\xB6\xC3\xBC",
       {0x87, 0x9F, 0xA7, 0x8D, 0x98, 0x94, 0x81}},
      {"@ ~", {'@', ' ', '~'}},
      {"\xE2\x82\xAC"
       "a",
       {'a'}},  // the euro sign: not in CP857
      {"\r\x7F"
       "b",
       {'b'}},  // control codes would edit the line
      {"\xC3"
       "c\xFF"
       "d",
       {'c', 'd'}},  // broken sequences
  };
  for (const TextCase& t : cases) {
    std::deque<Key> keys;
    AppendTextKeys(t.utf8, keys);
    std::vector<Key> expected;
    for (const std::uint8_t b : t.bytes) expected.push_back(Key::Char(b));
    EXPECT_EQ(std::vector<Key>(keys.begin(), keys.end()), expected) << t.utf8;
  }
}

}  // namespace
