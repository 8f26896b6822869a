// The browser's key events against the program's keys: the same keys as
// the desktop window gives (docs/window.md), and which keys the page takes
// from the browser.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "platform/display/seam/display.h"
#include "platform/web/web_keys.h"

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

TEST(WebKeysTest, ComposedTextKeepsPrintableCp857Characters) {
  EXPECT_EQ(KeyForText(U'ç'), Key::Char(0x87));
  EXPECT_EQ(KeyForText(U'Ğ'), Key::Char(0xA6));
  EXPECT_EQ(KeyForText(U'7'), Key::Char('7'));
  EXPECT_EQ(KeyForText(U'€'), std::nullopt);
  EXPECT_EQ(KeyForText(U'\r'), std::nullopt);  // a control code would edit the line
  EXPECT_EQ(KeyForText(U'\x7F'), std::nullopt);
}

}  // namespace
