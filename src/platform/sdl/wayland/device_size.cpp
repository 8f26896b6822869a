#include "platform/sdl/wayland/device_size.h"

#include <algorithm>
#include <cstdint>

namespace platform::sdl {

namespace {

int Scaled(int size, std::int64_t numerator, std::int64_t denominator) {
  return static_cast<int>((2 * size * numerator + denominator) / (2 * denominator));
}

}  // namespace

SurfaceFit FitSurface(int width, int height, const SurfaceScale& scale) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  std::int64_t numerator = std::max(scale.output_scale, 1);
  std::int64_t denominator = 1;
  if (scale.viewporter && scale.preferred_120 > 0) {
    numerator = scale.preferred_120;
    denominator = 120;
  } else if (scale.viewporter && scale.mode_width > 0 && scale.logical_width > 0) {
    numerator = scale.mode_width;
    denominator = scale.logical_width;
  }
  SurfaceFit fit;
  if (numerator % denominator == 0) {
    fit.buffer_scale = static_cast<int>(numerator / denominator);
    fit.buffer_width = width * fit.buffer_scale;
    fit.buffer_height = height * fit.buffer_scale;
    return fit;
  }
  fit.viewport = true;
  fit.buffer_width = Scaled(width, numerator, denominator);
  fit.buffer_height = Scaled(height, numerator, denominator);
  return fit;
}

}  // namespace platform::sdl
