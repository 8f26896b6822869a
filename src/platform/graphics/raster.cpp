#include "platform/graphics/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace platform {

void PlotPixel(Picture& picture, int x, int y, std::uint8_t colour) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  picture[static_cast<std::size_t>(y * kScreenWidth + x)] = colour;
}

void FillRect(Picture& picture, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  if (left > right || top > bottom) return;
  for (int y = top; y <= bottom; ++y) {
    auto row = picture.begin() + y * kScreenWidth;
    std::fill(row + left, row + right + 1, colour);
  }
}

namespace {

// n * num / den rounded to nearest, halves away from zero; den > 0.
int RoundedRatio(int n, int num, int den) {
  const long long p = static_cast<long long>(n) * num;
  const long long q = (2 * std::llabs(p) + den) / (2LL * den);
  return static_cast<int>(p < 0 ? -q : q);
}

}  // namespace

void DrawLine(Picture& picture, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  const int dx = x2 - x1;
  const int dy = y2 - y1;
  const int steps = std::max(std::abs(dx), std::abs(dy));
  if (steps == 0) {
    PlotPixel(picture, x1, y1, colour);
    return;
  }
  for (int i = 0; i <= steps; ++i) {
    PlotPixel(picture, x1 + RoundedRatio(i, dx, steps), y1 + RoundedRatio(i, dy, steps), colour);
  }
}

namespace {

// The ellipse's pixels are those whose centres lie inside the ellipse with
// radii rx + 1/2 and ry + 1/2: every pixel stays within cx-rx..cx+rx and
// cy-ry..cy+ry, the four extreme pixels are not lone spikes, and the shape
// is symmetric about both axes. In integers, with a = 2rx+1, b = 2ry+1:
// (2dx)^2 b^2 + (2dy)^2 a^2 <= a^2 b^2.
struct EllipseTest {
  long long a2, b2, limit;
  EllipseTest(int rx, int ry)
      : a2(static_cast<long long>(2 * rx + 1) * (2 * rx + 1)),
        b2(static_cast<long long>(2 * ry + 1) * (2 * ry + 1)),
        limit(a2 * b2) {}
  bool Inside(int dx, int dy) const { return 4LL * dx * dx * b2 + 4LL * dy * dy * a2 <= limit; }
  // The largest dx with (dx, dy) inside, so that row dy holds the pixels
  // -w..w; -1 for the rows above and below the ellipse.
  int HalfWidth(int dy, int rx, int ry) const {
    if (dy < -ry || dy > ry) return -1;
    int w = rx;
    while (!Inside(w, dy)) --w;  // (0, dy) is inside
    return w;
  }
};

// cos and sin of a whole number of degrees, snapped to 1e-9 so that the
// axes are exact and mirrored angles (a and 180 - a) give exactly mirrored
// values.
double SnappedCos(double degrees) {
  return std::round(std::cos(degrees * std::numbers::pi / 180.0) * 1e9) / 1e9;
}
double SnappedSin(double degrees) {
  return std::round(std::sin(degrees * std::numbers::pi / 180.0) * 1e9) / 1e9;
}

// The angles of the sector as a range start..end with 0 <= start < 360 and
// start <= end < start + 360, or the whole ellipse.
struct AngleRange {
  int start = 0, end = 360;
  bool whole = true;
  // Directions of both ends, and whether the range is wider than 180.
  double ux = 1, uy = 0, vx = 1, vy = 0;
  bool wide = false;

  AngleRange(int from, int to) {
    if (to - from >= 360 || from - to >= 360) return;
    int s = ((from % 360) + 360) % 360;
    int e = ((to % 360) + 360) % 360;
    if (e < s || (e == s && from != to)) e += 360;
    if (e - s >= 360) return;
    whole = false;
    start = s;
    end = e;
    ux = SnappedCos(s);
    uy = SnappedSin(s);
    vx = SnappedCos(e);
    vy = SnappedSin(e);
    wide = e - s > 180;
  }

  // Whether the pixel at (dx, dy) from the centre (dy downwards) lies in
  // the range, ends included. The angle is the ellipse's own parameter
  // angle, the one at which its arc ends are placed, so the radii are
  // straight edges of the fill: the point is scaled to a circle first.
  bool Contains(int dx, int dy, int rx, int ry) const {
    if (whole || (dx == 0 && dy == 0)) return true;
    const double px = static_cast<double>(dx) * std::max(ry, 1);
    const double py = -static_cast<double>(dy) * std::max(rx, 1);
    const double after_start = ux * py - uy * px;  // >= 0: counter-clockwise of start
    const double before_end = px * vy - py * vx;   // >= 0: clockwise of end
    if (!wide) {
      // Between the two ends. A point on the line of an end counts only on
      // the end's side of the centre, not opposite it.
      if (after_start < 0 || before_end < 0) return false;
      return after_start > 0 || before_end > 0 || ux * px + uy * py > 0 || vx * px + vy * py > 0;
    }
    return after_start >= 0 || before_end >= 0;
  }
};

}  // namespace

void DrawSector(Picture& picture, int cx, int cy, int start, int end, int rx, int ry,
                std::uint8_t fill, std::uint8_t outline) {
  rx = std::abs(rx);
  ry = std::abs(ry);
  const EllipseTest ellipse(rx, ry);
  const AngleRange range(start, end);

  // The ellipse's pixels within the range: those with a neighbour outside
  // the ellipse (the arc) in the outline colour, the others in the fill.
  // Row by row, knowing the half widths of the rows above and below, so
  // that each pixel is tested once: the start alone draws about a hundred.
  int above = -1;
  int here = ellipse.HalfWidth(-ry, rx, ry);
  for (int dy = -ry; dy <= ry; ++dy) {
    const int below = ellipse.HalfWidth(dy + 1, rx, ry);
    for (int dx = -here; dx <= here; ++dx) {
      if (!range.Contains(dx, dy, rx, ry)) continue;
      const int distance = std::abs(dx);
      const bool edge = distance == here || distance > above || distance > below;
      PlotPixel(picture, cx + dx, cy + dy, edge ? outline : fill);
    }
    above = here;
    here = below;
  }

  if (range.whole) return;
  // Both radii, from the centre to the arc's ends.
  for (const int angle : {range.start, range.end}) {
    // Mirrored angles give exactly mirrored ends, also where the ideal end
    // falls on half a pixel.
    const int ex = static_cast<int>(std::lround(rx * SnappedCos(angle)));
    const int ey = static_cast<int>(std::lround(-ry * SnappedSin(angle)));
    DrawLine(picture, cx, cy, cx + ex, cy + ey, outline);
  }
}

}  // namespace platform
