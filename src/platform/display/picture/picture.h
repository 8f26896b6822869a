// The one picture the program draws into: 640x480 palette indices 0..15,
// as on the VGA card's 16-colour mode. The window (or, in tests, nothing)
// only ever shows a copy of it.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

namespace platform {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

using Picture = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

struct Rgb {
  std::uint8_t r, g, b;
};

// The standard 16-colour palette that opening graphics sets.
extern const std::array<Rgb, 16> kPalette;

// The program's screen. Drawing marks it changed; showing it clears the mark.
Picture& Screen();
bool ScreenChanged();
void MarkScreenChanged();
void MarkScreenShown();

// The first and one past the last row where two pictures differ; first ==
// end when they are the same. What a display shows again after a change.
std::pair<int, int> ChangedRows(const Picture& now, const Picture& before);

}  // namespace platform
