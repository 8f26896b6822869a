#include "platform/web/web_keys.h"

#include <array>
#include <utility>

#include "platform/display/keys/line_keys.h"
#include "platform/display/keys/pc_keyboard.h"

namespace platform::web {

namespace {

using namespace keyboard;

// The keys that never make text and reach ReadKey as 0 and then their PC
// scan code. The keypad without NumLock has the same names in the browser.
// clang-format off
constexpr std::array<std::pair<std::string_view, std::uint8_t>, 21> kExtendedKeys = {{
    {"F1", kF1}, {"F2", kF2}, {"F3", kF3}, {"F4", kF4}, {"F5", kF5},
    {"F6", kF6}, {"F7", kF7}, {"F8", kF8}, {"F9", kF9}, {"F10", kF10},
    {"F12", kF12},
    {"Home", kHome}, {"ArrowUp", kUp}, {"PageUp", kPageUp}, {"ArrowLeft", kLeft},
    {"ArrowRight", kRight}, {"End", kEnd}, {"ArrowDown", kDown}, {"PageDown", kPageDown},
    {"Insert", kInsert}, {"Delete", kDelete},
}};
// clang-format on

KeyAction Taken(Key key) { return {key, true, false}; }

}  // namespace

std::optional<Key> KeyForText(char32_t character) { return TextKey(character); }

KeyAction ActionForKeyDown(const KeyDown& key) {
  const bool ctrl = (key.modifiers & kCtrl) != 0;
  const bool alt = (key.modifiers & kAlt) != 0;
  const bool shift = (key.modifiers & kShift) != 0;
  const bool meta = (key.modifiers & kMeta) != 0;
  // AltGr comes as Ctrl+Alt on some systems; the character it makes counts.
  const bool alt_graph = (key.modifiers & kAltGraph) != 0 || (ctrl && alt);

  if (key.character != 0) {
    if (meta) return {};  // the system's or the browser's shortcut
    if (ctrl && !alt_graph) {
      // Ctrl+letter of the user's layout. The line editor's keys are the
      // program's; with other letters the browser keeps its shortcut
      // (Ctrl+R, Ctrl+W), and the program gets the key as well.
      if (const auto code = CtrlLetter(key.character)) {
        return {Key::Char(*code), IsEditingCtrlLetter(*code), false};
      }
      return {};
    }
    if (const auto text = KeyForText(key.character)) return Taken(*text);
    return {};  // not in CP857: dropped, and the browser may have it
  }

  const std::string_view name = key.name;
  if (name == "F11" || (name == "Enter" && alt)) return {std::nullopt, true, true};
  if (name == "Enter") return Taken(Key::Char(kEnter));
  if (name == "Backspace") return Taken(Key::Char(kBackspace));
  if (name == "Escape") return Taken(Key::Char(kEsc));
  // Tab stays with the page (it would move the focus away from the game).
  if (name == "Tab") return Taken(shift ? Key::Extended(kShiftTab) : Key::Char(kTab));
  // Ctrl+Pause is Ctrl+Break; some systems call that key Cancel.
  if (name == "Pause" || name == "Cancel") {
    if (ctrl) return Taken(Key::Break());
    return {};
  }
  for (const auto& [extended, scan] : kExtendedKeys) {
    if (name == extended) return {Key::Extended(scan), false, false};
  }
  return {};  // a modifier alone, a media key, a dead key
}

}  // namespace platform::web
