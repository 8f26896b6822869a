// Pictures compared pixel by pixel with a message a person can read: how
// many pixels differ, and the first few of them with the colour found and
// the colour wanted, never one line per pixel.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "platform/display/picture/picture.h"
#include "support/area.h"

namespace testing_support {

// The colour a pixel should have; kAnyColour, or NotColour(c) for any
// colour but c.
using WantedColour = std::function<int(int x, int y)>;
inline constexpr int kAnyColour = -1;
constexpr int NotColour(int colour) { return -2 - colour; }

// Success when every pixel of `area` has the wanted colour; otherwise
// "N pixels differ; first at (x, y): got c1, want c2; (x, y): ...".
::testing::AssertionResult PixelsAre(const platform::Picture& got, const Area& area,
                                     const WantedColour& want);
// The same for one colour all over `area`.
::testing::AssertionResult PixelsAre(const platform::Picture& got, const Area& area, int colour);
// The same against another picture, pixel for pixel, in `area`; pixels for
// which `skip` says true are not compared.
::testing::AssertionResult SamePixels(const platform::Picture& got, const platform::Picture& want,
                                      const Area& area = kWholeScreen,
                                      const std::function<bool(int x, int y)>& skip = {});

// The one-pixel outline of `area` in `colour`; its inside is not looked at.
::testing::AssertionResult OutlineIs(const platform::Picture& got, const Area& area, int colour);
// The graphics text `text` (code page 857 bytes) at (x, y): each byte's 8x8
// cell holds the font's glyph in `ink` on `paper` (kAnyColour: on anything
// but the ink).
::testing::AssertionResult TextIs(const platform::Picture& got, int x, int y, std::string_view text,
                                  int ink, int paper);

}  // namespace testing_support
