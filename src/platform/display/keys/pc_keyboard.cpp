/*
 * Maps typed Unicode characters to control codes or to printable CP857 key bytes.
 */
#include "platform/display/keys/pc_keyboard.h"

#include "platform/text/cp857.h"

namespace platform::keyboard {

std::optional<std::uint8_t> CtrlLetter(char32_t letter) {
  if (letter >= U'a' && letter <= U'z') return static_cast<std::uint8_t>(letter - U'a' + 1);
  if (letter >= U'A' && letter <= U'Z') return static_cast<std::uint8_t>(letter - U'A' + 1);
  return std::nullopt;
}

std::optional<Key> TextKey(char32_t character) {
  const int byte = UnicodeToCp857(character);
  // The range is tested while the value is still an int, because narrowing would wrap -1 to 255.
  if (byte < 32 || byte == 127 || byte > 255) return std::nullopt;
  return Key::Char(static_cast<std::uint8_t>(byte));
}

}  // namespace platform::keyboard
