// Where the window opens: centred in the desktop's usable area with the
// frame the desktop gives it, at the largest whole scale that fits there.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/display/placement/window_placement.h"

namespace platform {
void PrintTo(const PixelRect& r, std::ostream* os) {
  *os << r.w << "x" << r.h << " at (" << r.x << ", " << r.y << ")";
}
}  // namespace platform

namespace {

using platform::FrameSize;
using platform::PixelRect;
using platform::PlaceWindow;

// Windows 10's frame of a resizable window at 100 %: 8-pixel borders
// (most of them invisible) and a 23-pixel title bar above the top border.
constexpr FrameSize kFrame{8, 31, 8, 8};

TEST(WindowPlacementTest, CentredInTheUsableAreaAtTheLargestScaleThatFits) {
  const struct {
    PixelRect usable;
    int scale;
    PixelRect window;
    const char* what;
  } cases[] = {
      {{0, 0, 1920, 1080}, 0, {320, 71, 1280, 960}, "a whole 1920x1080 screen: 2x"},
      {{0, 0, 1920, 1040}, 0, {320, 51, 1280, 960}, "a task bar of 40 at the bottom"},
      {{0, 40, 1920, 1040}, 0, {320, 91, 1280, 960}, "the same task bar at the top"},
      {{100, 0, 1820, 1080}, 0, {370, 71, 1280, 960}, "a task bar of 100 at the left"},
      {{0, 0, 1920, 998}, 0, {640, 270, 640, 480}, "2x and its frame are a pixel too tall"},
      {{0, 0, 1920, 999}, 0, {320, 31, 1280, 960}, "2x and its frame just fit"},
      {{-1280, 0, 1280, 1024}, 0, {-960, 283, 640, 480}, "a monitor left of the main one"},
      {{0, 0, 3840, 2160}, 0, {640, 131, 2560, 1920}, "4K: 4x"},
      {{0, 0, 3840, 2160}, 2, {1280, 611, 1280, 960}, "4K, 2x asked for"},
      {{0, 0, 1920, 1080}, 5, {320, 71, 1280, 960}, "5x asked for: as large as fits"},
      {{0, 0, 640, 480}, 0, {26, 31, 588, 441}, "640x480: as large as fits, 4:3"},
      {{0, 0, 100, 100},
       0,
       {8, 31, 160, 120},
       "tiny: the smallest window, its title bar on screen"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlaceWindow(c.usable, kFrame, c.scale), c.window) << c.what;
  }
}

TEST(WindowPlacementTest, TheFrameCountsAsItIsAtOtherScalings) {
  // The borders and title bar of a larger scaling take more room: 2x and
  // its frame at 100 % fit 1010 rows, with the frame of 150 % they do not.
  constexpr FrameSize kFrameAt150{11, 45, 11, 11};
  EXPECT_EQ(PlaceWindow({0, 0, 1920, 1010}, kFrame, 0), (PixelRect{320, 36, 1280, 960}));
  EXPECT_EQ(PlaceWindow({0, 0, 1920, 1010}, kFrameAt150, 0), (PixelRect{640, 282, 640, 480}));
}

}  // namespace
