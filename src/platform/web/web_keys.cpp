#include "platform/web/web_keys.h"

#include <array>
#include <utility>

#include "platform/text/cp857.h"

namespace platform::web {

namespace {

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kTab = 9;
constexpr std::uint8_t kEsc = 27;
constexpr std::uint8_t kShiftTab = 0x0F;  // scan code

// The keys that never make text and reach ReadKey as 0 and then their PC
// scan code. The keypad without NumLock has the same names in the browser.
constexpr std::array<std::pair<std::string_view, std::uint8_t>, 21> kExtendedKeys = {{
    {"F1", 0x3B}, {"F2", 0x3C}, {"F3", 0x3D}, {"F4", 0x3E}, {"F5", 0x3F},
    {"F6", 0x40}, {"F7", 0x41}, {"F8", 0x42}, {"F9", 0x43}, {"F10", 0x44},
    {"F12", 0x86},
    {"Home", 0x47}, {"ArrowUp", 0x48}, {"PageUp", 0x49}, {"ArrowLeft", 0x4B},
    {"ArrowRight", 0x4D}, {"End", 0x4F}, {"ArrowDown", 0x50}, {"PageDown", 0x51},
    {"Insert", 0x52}, {"Delete", 0x53},
}};

// Ctrl with these letters edits the line being typed (Ctrl-A, -S, -D, -F);
// with other letters the browser keeps its shortcut (Ctrl+R, Ctrl+W).
bool IsEditingLetter(std::uint8_t code) { return code == 1 || code == 4 || code == 6 || code == 19; }

KeyAction Taken(Key key) { return {key, true, false}; }

}  // namespace

std::optional<Key> KeyForText(char32_t character) {
  const int byte = UnicodeToCp857(character);
  // A control code would act as an editing key.
  if (byte < 32 || byte == 127 || byte > 255) return std::nullopt;
  return Key::Char(static_cast<std::uint8_t>(byte));
}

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
      // Ctrl+letter of the user's layout.
      const char32_t c = key.character;
      if (c >= U'a' && c <= U'z') {
        const auto code = static_cast<std::uint8_t>(c - U'a' + 1);
        return {Key::Char(code), IsEditingLetter(code), false};
      }
      if (c >= U'A' && c <= U'Z') {
        const auto code = static_cast<std::uint8_t>(c - U'A' + 1);
        return {Key::Char(code), IsEditingLetter(code), false};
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
