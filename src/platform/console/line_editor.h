// The line editor: what each key typed into a line does to the line and to
// the buffer it shares with the lines read before. Which key does what is
// the table of the line's keys (platform/display/keys/line_keys.h); this
// carries it out for the console's ReadField, which echoes what changed,
// and for the fuzzer's model of the echo.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/display/keys/line_keys.h"

namespace platform {

inline constexpr std::size_t kLineMax = 126;  // characters kept of one line

// The line buffer, shared between reads: Ctrl-D and Ctrl-F bring back
// characters of the line read before, or ones just removed.
struct LineBuffer {
  std::uint8_t chars[kLineMax] = {};
  std::size_t length = 0;  // how many of them can come back
};

// The length of a line of `length` characters after the key `ch`. What is
// typed goes into the buffer, which a longer line lengthens; the end of a
// line leaves the buffer as long as the line.
std::size_t EditLine(LineBuffer& buffer, std::size_t length, std::uint8_t ch);

}  // namespace platform
