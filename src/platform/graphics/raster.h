// Pixel-exact shapes on the picture, clipped to the screen. Coordinates are
// plain ints here; the graphics layer's operations narrow nothing further.
#pragma once

#include <cstdint>

#include "platform/display/picture/picture.h"

namespace platform {

void PlotPixel(Picture& picture, int x, int y, std::uint8_t colour);
// Filled rectangle, both corners included, in either corner order.
void FillRect(Picture& picture, int x1, int y1, int x2, int y2, std::uint8_t colour);
// Straight line from (x1, y1) to (x2, y2), both ends included. Drawn from
// the first point outward with rounding that is symmetric about it, so two
// mirrored lines from one point are exact mirrors.
void DrawLine(Picture& picture, int x1, int y1, int x2, int y2, std::uint8_t colour);

// Elliptical sector centred on (cx, cy), radii rx across and ry down, from
// start to end degrees counter-clockwise, 0 east and 90 up the screen.
// Filled in `fill`, then outlined (the arc and, unless it is a whole
// ellipse, both radii) in `outline`.
void DrawSector(Picture& picture, int cx, int cy, int start, int end, int rx, int ry,
                std::uint8_t fill, std::uint8_t outline);

}  // namespace platform
