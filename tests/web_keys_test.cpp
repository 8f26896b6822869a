// The browser's key events against the program's keys: the same keys as
// the desktop window gives (docs/window.md), and which keys the page takes
// from the browser.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display/keys/line_keys.h"
#include "platform/display/seam/display.h"
#include "platform/web/web_keys.h"
#include "support/table_keys.h"

namespace {

using platform::Key;
using namespace platform::web;

struct Case {
  std::string_view name;  // KeyboardEvent.key when it names a key
  char32_t character;     // or its character
  unsigned modifiers;
  std::optional<Key> key;  // what the program gets
  bool take;               // the browser's own action is prevented
};

constexpr unsigned kNone = 0;

const Case kCases[] = {
    // Control keys.
    {"Enter", 0, kNone, Key::Char(13), true},
    {"Enter", 0, kCtrl, Key::Char(13), true},
    {"Backspace", 0, kNone, Key::Char(8), true},
    {"Escape", 0, kNone, Key::Char(27), true},
    {"Tab", 0, kNone, Key::Char(9), true},
    {"Tab", 0, kShift, Key::Extended(0x0F), true},
    // Ctrl+letter of the layout: the line-editing ones are the program's,
    // the rest stay the browser's shortcuts but still reach the program.
    {"", U'a', kCtrl, Key::Char(1), true},
    {"", U'A', kCtrl | kShift, Key::Char(1), true},
    {"", U's', kCtrl, Key::Char(19), true},
    {"", U'd', kCtrl, Key::Char(4), true},
    {"", U'f', kCtrl, Key::Char(6), true},
    {"", U'z', kCtrl, Key::Char(26), false},
    {"", U'r', kCtrl, Key::Char(18), false},
    {"", U'w', kCtrl, Key::Char(23), false},
    {"", U'h', kCtrl, Key::Char(8), false},   // Backspace's code, not its key
    {"", U'm', kCtrl, Key::Char(13), false},  // Enter's
    {"", U'1', kCtrl, std::nullopt, false},
    // Ctrl+Break, under either name the browsers give it.
    {"Pause", 0, kCtrl, Key::Break(), true},
    {"Cancel", 0, kCtrl, Key::Break(), true},
    {"Pause", 0, kNone, std::nullopt, false},
    // Extended keys, with the PC scan codes; the browser keeps them.
    {"F1", 0, kNone, Key::Extended(0x3B), false},
    {"F5", 0, kNone, Key::Extended(0x3F), false},
    {"F10", 0, kNone, Key::Extended(0x44), false},
    {"F12", 0, kNone, Key::Extended(0x86), false},
    {"Home", 0, kNone, Key::Extended(0x47), false},
    {"ArrowUp", 0, kNone, Key::Extended(0x48), false},
    {"PageUp", 0, kNone, Key::Extended(0x49), false},
    {"ArrowLeft", 0, kNone, Key::Extended(0x4B), false},
    {"ArrowRight", 0, kNone, Key::Extended(0x4D), false},
    {"End", 0, kNone, Key::Extended(0x4F), false},
    {"ArrowDown", 0, kNone, Key::Extended(0x50), false},
    {"PageDown", 0, kNone, Key::Extended(0x51), false},
    {"Insert", 0, kNone, Key::Extended(0x52), false},
    {"Delete", 0, kNone, Key::Extended(0x53), false},
    // Characters as CP857 bytes, whatever makes them (AltGr included).
    {"", U'e', kNone, Key::Char('e'), true},
    {"", U'E', kShift, Key::Char('E'), true},
    {"", U' ', kNone, Key::Char(' '), true},
    {"", U'ş', kNone, Key::Char(0x9F), true},
    {"", U'İ', kShift, Key::Char(0x98), true},
    {"", U'@', kAltGraph, Key::Char('@'), true},
    {"", U'@', kCtrl | kAlt, Key::Char('@'), true},
    // Nothing: a character CP857 lacks, the system's shortcuts, modifiers
    // alone, keys without a PC meaning.
    {"", U'€', kNone, std::nullopt, false},
    {"", U'c', kMeta, std::nullopt, false},
    {"Shift", 0, kShift, std::nullopt, false},
    {"Control", 0, kCtrl, std::nullopt, false},
    {"Dead", 0, kNone, std::nullopt, false},
    {"AudioVolumeUp", 0, kNone, std::nullopt, false},
};

TEST(WebKeysTest, KeyDownGivesTheDesktopsKeys) {
  for (const Case& c : kCases) {
    const KeyAction action = ActionForKeyDown({c.name, c.character, c.modifiers});
    const auto label = ::testing::Message()
                       << "key \"" << c.name << "\" U+" << std::hex
                       << static_cast<unsigned>(c.character) << " modifiers " << c.modifiers;
    EXPECT_EQ(action.key, c.key) << label;
    EXPECT_EQ(action.take, c.take) << label;
    EXPECT_FALSE(action.toggle_fullscreen) << label;
  }
}

TEST(WebKeysTest, FullScreenSwitchIsNoKey) {
  for (const KeyDown& k : {KeyDown{"F11", 0, kNone}, KeyDown{"Enter", 0, kAlt}}) {
    const KeyAction action = ActionForKeyDown(k);
    EXPECT_EQ(action.key, std::nullopt) << k.name;
    EXPECT_TRUE(action.take) << k.name;
    EXPECT_TRUE(action.toggle_fullscreen) << k.name;
  }
}

// The browser's event for each key of the PC keyboard's tables that is
// not a Ctrl+letter (those come as the letter with Ctrl) nor a word (its
// letters); nothing for a name the page does not know.
std::optional<KeyDown> NamedKeyDown(std::string_view name) {
  const std::pair<std::string_view, KeyDown> kNamed[] = {
      {"Enter", {"Enter", 0, kNone}}, {"Backspace", {"Backspace", 0, kNone}},
      {"Esc", {"Escape", 0, kNone}},  {"Ctrl+Break", {"Pause", 0, kCtrl}},
      {"F11", {"F11", 0, kNone}},     {"Alt+Enter", {"Enter", 0, kAlt}},
  };
  for (const auto& [table_name, key] : kNamed) {
    if (table_name == name) return key;
  }
  if (const char letter = platform::keyboard::CtrlLetterOf(name)) {
    return KeyDown{"", static_cast<char32_t>(letter - 'A' + 'a'), kCtrl};
  }
  return std::nullopt;
}

// Every key the documents name comes through the page as the program
// takes it, and the browser's own action for it is prevented.
TEST(WebKeysTest, TheTablesKeysComeThrough) {
  for (const testing_support::TableKey& table_key : testing_support::TableKeys()) {
    std::vector<KeyDown> presses;  // a word's letters, or the key
    if (table_key.typed) {
      for (const char c : table_key.name) presses.push_back({"", static_cast<char32_t>(c), kNone});
    } else if (const auto key = NamedKeyDown(table_key.name)) {
      presses.push_back(*key);
    } else {
      ADD_FAILURE() << "the page has no key for " << table_key.name;
      continue;
    }
    std::vector<Key> keys;
    for (const KeyDown& press : presses) {
      const KeyAction action = ActionForKeyDown(press);
      if (action.key) keys.push_back(*action.key);
      EXPECT_TRUE(action.take) << table_key.name;
      EXPECT_EQ(action.toggle_fullscreen, table_key.full_screen) << table_key.name;
    }
    EXPECT_EQ(keys, table_key.keys) << table_key.name;
  }
}

TEST(WebKeysTest, ComposedTextKeepsPrintableCp857Characters) {
  EXPECT_EQ(KeyForText(U'ç'), Key::Char(0x87));
  EXPECT_EQ(KeyForText(U'Ğ'), Key::Char(0xA6));
  EXPECT_EQ(KeyForText(U'7'), Key::Char('7'));
  EXPECT_EQ(KeyForText(U'€'), std::nullopt);
  EXPECT_EQ(KeyForText(U'\r'), std::nullopt);  // a control code would edit the line
  EXPECT_EQ(KeyForText(U'\x7F'), std::nullopt);
}

}  // namespace
