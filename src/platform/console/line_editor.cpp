/*
 * Applies one key to a line held as the buffer's first `length` characters and returns the new
 * length.
 */
#include "platform/console/line_editor.h"

#include <algorithm>

namespace platform {

using keyboard::EditOf;
using keyboard::LineEdit;

std::size_t EditLine(LineBuffer& buffer, std::size_t length, std::uint8_t ch) {
  switch (EditOf(ch)) {
    case LineEdit::Finish: buffer.length = length; return length;
    // Only the line shrinks; the buffer keeps the removed characters for recall.
    case LineEdit::RemoveOne: return length > 0 ? length - 1 : 0;
    case LineEdit::RemoveAll: return 0;
    case LineEdit::RecallOne: return length < buffer.length ? length + 1 : length;
    case LineEdit::RecallAll: return std::max(length, buffer.length);
    case LineEdit::Type:
      if (length == kLineMax) return length;
      buffer.chars[length++] = ch;
      // Typing at length 1 into a buffer of 3 leaves 3, so the third character can still be
      // recalled.
      buffer.length = std::max(buffer.length, length);
      return length;
    case LineEdit::Nothing: break;
  }
  return length;
}

}  // namespace platform
