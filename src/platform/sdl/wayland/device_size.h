// The size in device pixels of the window's picture surface on Wayland, and
// how the compositor is told to show it: the buffer holds exactly the
// device pixels the window covers, so that the picture's scale rule
// (FitPicture) is applied to them and every picture pixel is a whole block
// of them. Knows nothing of Wayland itself, so that it can be tested as a
// table.
#pragma once

namespace platform::sdl {

// What the compositor says about the scale the surface is shown at.
struct SurfaceScale {
  // The scale it prefers for the surface (wp_fractional_scale_v1), in
  // 120ths; 0 where it says none.
  int preferred_120 = 0;
  // The current mode's width of the output the surface is on, in device
  // pixels, and its logical width (xdg-output); 0 where unknown.
  int mode_width = 0;
  int logical_width = 0;
  // The output's whole-number scale (wl_output), at least 1.
  int output_scale = 1;
  // Whether the compositor offers wp_viewporter.
  bool viewporter = false;
  friend bool operator==(const SurfaceScale&, const SurfaceScale&) = default;
};

struct SurfaceFit {
  int buffer_width = 0;  // device pixels
  int buffer_height = 0;
  // A whole scale: the buffer is `buffer_scale` times the window's size
  // (wl_surface.set_buffer_scale) and no viewport is needed.
  int buffer_scale = 1;
  // Otherwise the viewport shows the buffer at the window's logical size.
  bool viewport = false;
};

// For a window of `width` x `height` logical pixels. The preferred
// fractional scale counts first, then the output's mode over its logical
// size (a compositor that knows fractional scales but does not tell them per
// surface), then the output's whole scale; a fractional scale needs the
// viewporter. Device sizes are rounded half away from zero, as the
// fractional-scale protocol says.
SurfaceFit FitSurface(int width, int height, const SurfaceScale& scale);

// The scale FitSurface uses, as device pixels per `denominator` logical
// ones, in lowest terms.
struct ScaleRatio {
  int numerator = 1;
  int denominator = 1;
  bool whole() const { return numerator % denominator == 0; }
};
ScaleRatio RatioOf(const SurfaceScale& scale);
// `logical` in device pixels, rounded half away from zero.
int ToDevice(int logical, const ScaleRatio& ratio);
// The smallest logical size that covers `device` device pixels and is a
// whole number of them (where the scale's denominator is small).
int ToLogicalCovering(int device, const ScaleRatio& ratio);

}  // namespace platform::sdl
