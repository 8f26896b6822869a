// Where the window opens and how large: knows nothing of the window system,
// so that it can be tested on its own.
#pragma once

#include "platform/display/scaling/frame_scaler.h"

namespace platform {

// What the desktop's frame adds on each side of the window's contents
// (borders, and the title bar on top).
struct FrameSize {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The window's contents on a desktop whose usable area (the screen less
// the task bar and panels) is `usable`: the largest whole-number scale of
// 640x480 whose window, frame included, fits that area, or `scale` when
// it is smaller (0: no wish). Where even 1x does not fit, as large as
// fits, 4:3, but never narrower than a quarter of 640. The window, frame
// included, is centred in the usable area; where it is larger than the
// area its top left corner stays in it, so the title bar can be reached.
PixelRect PlaceWindow(const PixelRect& usable, const FrameSize& frame, int scale);

// The smallest window: a quarter of the picture's width, 4:3.
inline constexpr int kMinimumWindowWidth = kScreenWidth / 4;
inline constexpr int kMinimumWindowHeight = kMinimumWindowWidth * kScreenHeight / kScreenWidth;

}  // namespace platform
