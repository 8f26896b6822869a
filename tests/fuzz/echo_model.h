// Where the line echo may have painted over the board.
//
// A line read starts in an input box at text column 61 or 67 of text row 9
// (white) or 15 (black) and echoes up to 126 characters; past column 80 the
// echo goes on at column 1 of the next text row, which lies across the
// board. That is how the program always behaved, and nothing repaints those
// cells except a move that erases the square below them. So the board and
// the screen can only be compared there if the echo did not reach them.
//
// This follows the line's length as the keys arrive, by the line editor
// the console carries out (platform/console/line_editor.h, with the table of
// the line's keys), and records the longest line, which bounds what can have
// wrapped. Which box a line went to is not followed: both players' rows
// count.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/console/line_editor.h"
#include "platform/display/seam/display.h"

namespace fuzz_keys {

// The echo's reach over the board after some keys.
struct EchoReach {
  // Longest line typed so far, in characters.
  std::size_t longest_line = 0;

  // Whether pixel (x, y) may show an echoed cell (a glyph in colour 7 on
  // black). The first wrapped row takes characters 15..94 of a line started
  // at column 67 (21..100 from column 61), the second the rest up to 126.
  bool MayCover(int x, int y) const {
    const int row = y / 16 + 1;  // text rows of 16 pixels, counted from 1
    const int column = x / 8 + 1;
    std::size_t before = 0;  // characters of the line before this text row
    if (row == 10 || row == 16) {
      before = 14;
    } else if (row == 11 || row == 17) {
      before = 94;
    } else {
      return false;
    }
    return longest_line > before && static_cast<std::size_t>(column) <= longest_line - before;
  }
};

class EchoModel {
 public:
  void Feed(const platform::Key& key) {
    if (key.kind == platform::Key::Kind::Break || key.kind == platform::Key::Kind::Quit) return;
    if (!credits_key_taken_) {  // the credits panel takes one key, unechoed
      credits_key_taken_ = true;
      return;
    }
    if (key.kind != platform::Key::Kind::Char) return;  // extended keys: nothing
    length_ = platform::EditLine(buffer_, length_, key.code);
    if (platform::keyboard::EditOf(key.code) == platform::keyboard::LineEdit::Finish) {
      length_ = 0;  // the next line
    }
    reach_.longest_line = std::max(reach_.longest_line, length_);
  }

  const EchoReach& reach() const { return reach_; }

 private:
  bool credits_key_taken_ = false;
  std::size_t length_ = 0;
  platform::LineBuffer buffer_;
  EchoReach reach_;
};

}  // namespace fuzz_keys
