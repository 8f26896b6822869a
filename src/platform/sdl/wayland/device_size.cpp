#include "platform/sdl/wayland/device_size.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace platform::sdl {

namespace {

ScaleRatio Reduced(int numerator, int denominator) {
  const int common = std::gcd(numerator, denominator);
  return {numerator / common, denominator / common};
}

// The output's scale from its mode and logical width, which the compositor
// made from it by dividing and rounding (or cutting off): the fraction with
// the smallest denominator that gives the same logical width, so that 1920
// over 1097 is 7/4, the 1.75 the user set.
ScaleRatio OutputRatio(int mode_width, int logical_width) {
  for (int q = 1; q <= 120; ++q) {
    const auto p = static_cast<int>(
        (static_cast<std::int64_t>(mode_width) * q * 2 + logical_width) / (2 * logical_width));
    if (p <= 0) continue;
    const std::int64_t twice = 2 * static_cast<std::int64_t>(mode_width) * q;  // 2 * width * q
    const std::int64_t rounded = (twice + p) / (2 * p);                      // round(width * q / p)
    const std::int64_t cut = static_cast<std::int64_t>(mode_width) * q / p;  // floor
    if (rounded == logical_width || cut == logical_width) return Reduced(p, q);
  }
  return Reduced(mode_width, logical_width);
}

}  // namespace

ScaleRatio RatioOf(const SurfaceScale& scale) {
  if (scale.viewporter && scale.preferred_120 > 0) return Reduced(scale.preferred_120, 120);
  if (scale.viewporter && scale.mode_width > 0 && scale.logical_width > 0) {
    return OutputRatio(scale.mode_width, scale.logical_width);
  }
  return {std::max(scale.output_scale, 1), 1};
}

int ToDevice(int logical, const ScaleRatio& ratio) {
  const std::int64_t n = ratio.numerator;
  const std::int64_t d = ratio.denominator;
  return static_cast<int>((2 * logical * n + d) / (2 * d));
}

int ToLogicalCovering(int device, const ScaleRatio& ratio) {
  const std::int64_t n = ratio.numerator;
  const std::int64_t d = ratio.denominator;
  auto logical = static_cast<int>((device * d + n - 1) / n);
  // A multiple of the denominator is a whole number of device pixels, which
  // a compositor scaling the window's box maps onto the buffer exactly,
  // wherever the box lies.
  if (ratio.denominator <= 8)
    logical += (ratio.denominator - logical % ratio.denominator) % ratio.denominator;
  return logical;
}

SurfaceFit FitSurface(int width, int height, const SurfaceScale& scale) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  const ScaleRatio ratio = RatioOf(scale);
  SurfaceFit fit;
  if (ratio.whole()) {
    fit.buffer_scale = ratio.numerator / ratio.denominator;
    fit.buffer_width = width * fit.buffer_scale;
    fit.buffer_height = height * fit.buffer_scale;
    return fit;
  }
  fit.viewport = true;
  fit.buffer_width = ToDevice(width, ratio);
  fit.buffer_height = ToDevice(height, ratio);
  return fit;
}

}  // namespace platform::sdl
