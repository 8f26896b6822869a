// Does a screenshot of the window show the program's picture? Each window
// pixel is mapped back to the picture pixel it shows and its colour is
// compared with that pixel's palette colour; the rest of the window must be
// black.
#pragma once

#include <string>

#include "e2e/x_server.h"
#include "e2e/xwd_image.h"
#include "platform/display/picture/picture.h"

namespace e2e {

// Where the window shows the picture, relative to the window's top left.
struct PictureArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  // Every picture pixel a square of scale x scale window pixels; 0 when
  // the scale is not a whole number.
  int scale = 0;
};

// The picture is centred, keeps 4:3 and is scaled nearest-neighbour. It
// is shown at the largest whole-number scale that fits when that fills at
// least four fifths of the largest 4:3 fit (an even look for the one-pixel
// lines and the 8x8 letters); otherwise, and when not even 1x fits, at
// that largest 4:3 fit.
PictureArea AreaFor(int window_width, int window_height);

struct Comparison {
  bool same = false;
  long wrong_pixels = 0;
  std::string first_wrong;  // a few of them, for the failure message
};

// At a whole-number scale every pixel must be exact. At any other scale,
// where nearest-neighbour rounding and centring may differ by a pixel from
// the arithmetic here, a window pixel must show the colour of one of the
// picture pixels under it or next to them, so blending (a colour that is
// none of those) and shifts of more than a pixel are still caught.
Comparison Compare(const RgbImage& screen, const WindowGeometry& window,
                   const platform::Picture& picture);

// A palette colour as 0xRRGGBB.
std::uint32_t PaletteRgb(std::uint8_t index);

// The screen's colour at the middle of the window pixels that show
// picture pixel (px, py).
std::uint32_t ShownAt(const RgbImage& screen, const WindowGeometry& window, int px, int py);

// The picture as the palette shows it, at 1x, for looking at failures.
RgbImage ToRgb(const platform::Picture& picture);

}  // namespace e2e
