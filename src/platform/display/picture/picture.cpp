/*
 * Holds the screen buffer and its changed flag, and finds the band of rows in which two pictures
 * differ. Writing through Screen() does not set the flag, so drawing code must call
 * MarkScreenChanged itself.
 */
#include "platform/display/picture/picture.h"

#include <cstddef>
#include <cstring>

namespace platform {

// clang-format off
const std::array<Rgb, 16> kPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};
// clang-format on

namespace {
Picture screen{};
bool changed = false;
}  // namespace

Picture& Screen() { return screen; }
bool ScreenChanged() { return changed; }
void MarkScreenChanged() { changed = true; }
void MarkScreenShown() { changed = false; }

std::pair<int, int> ChangedRows(const Picture& now, const Picture& before) {
  const auto row_differs = [&](int y) {
    const std::size_t at = static_cast<std::size_t>(y) * kScreenWidth;
    return std::memcmp(now.data() + at, before.data() + at, kScreenWidth) != 0;
  };
  int first = 0;
  while (first < kScreenHeight && !row_differs(first)) ++first;
  // If only rows 10 and 20 differ, the result is {10, 21}, with the equal rows between them
  // included. Equal pictures give {480, 480}, as the second loop stops at first.
  int end = kScreenHeight;
  while (end > first && !row_differs(end - 1)) --end;
  return {first, end};
}

}  // namespace platform
