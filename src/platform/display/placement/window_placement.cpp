/*
 * Sizes the contents from the room left inside the frame, then centres the outer window and steps
 * in by the frame's left and top.
 */
#include "platform/display/placement/window_placement.h"

#include <algorithm>

namespace platform {

PixelRect PlaceWindow(const PixelRect& usable, const FrameSize& frame, int scale) {
  const int frame_width = frame.left + frame.right;
  const int frame_height = frame.top + frame.bottom;
  const int room_width = usable.w - frame_width;
  const int room_height = usable.h - frame_height;
  PixelRect window;
  // Room of 1916x1008 gives min(2, 2), so the contents become 1280x960.
  const int fits = std::min(room_width / kScreenWidth, room_height / kScreenHeight);
  if (fits >= 1) {
    const int chosen = scale > 0 ? std::min(fits, scale) : fits;
    window.w = chosen * kScreenWidth;
    window.h = chosen * kScreenHeight;
  } else {
    // Room of 600x400 gives min(600, 533) = 533 wide and 399 high. The minimum also covers room
    // that is zero or negative.
    window.w = std::max(kMinimumWindowWidth,
                        std::min(room_width, room_height * kScreenWidth / kScreenHeight));
    window.h = window.w * kScreenHeight / kScreenWidth;
  }
  // The outer window's corner, then the contents inside its frame.
  const int outer_x = usable.x + std::max(0, (usable.w - window.w - frame_width) / 2);
  const int outer_y = usable.y + std::max(0, (usable.h - window.h - frame_height) / 2);
  window.x = outer_x + frame.left;
  window.y = outer_y + frame.top;
  return window;
}

}  // namespace platform
