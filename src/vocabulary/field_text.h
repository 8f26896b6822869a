// A text read from one line typed into an input box: at most 2 characters,
// code page 857 bytes. The console fills it, the turns and the square
// notation read it.
#pragma once

#include <cstdint>
#include <string_view>

struct FieldText {
  std::uint8_t length = 0;
  std::uint8_t chars[2] = {0, 0};

  std::string_view View() const { return {reinterpret_cast<const char*>(chars), length}; }
  bool operator==(std::string_view other) const { return View() == other; }
};
