// A rectangle of the picture, both corners included.
#pragma once

#include "platform/display/picture/picture.h"

namespace testing_support {

struct Area {
  int x1, y1, x2, y2;
  constexpr bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  constexpr int Pixels() const { return (x2 - x1 + 1) * (y2 - y1 + 1); }
};

inline constexpr Area kWholeScreen{0, 0, platform::kScreenWidth - 1, platform::kScreenHeight - 1};

}  // namespace testing_support
