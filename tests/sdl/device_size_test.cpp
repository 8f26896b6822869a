// The picture's surface on Wayland holds the device pixels the window
// covers, whatever the compositor tells of the scale; and in those device
// pixels the picture's own scale rule gives whole blocks.
#include <gtest/gtest.h>

#include "platform/display/scaling/frame_scaler.h"
#include "platform/sdl/wayland/device_size.h"

namespace {

using platform::sdl::FitSurface;
using platform::sdl::SurfaceFit;
using platform::sdl::SurfaceScale;

TEST(DeviceSizeTest, TheBufferIsTheWindowInDevicePixels) {
  const struct {
    const char* what;
    int width, height;  // logical
    SurfaceScale scale;
    SurfaceFit fit;
  } cases[] = {
      // clang-format off
      {"scale 1", 640, 480, {0, 0, 0, 1, true}, {640, 480, 1, false}},
      {"whole output scale, no viewporter", 640, 480, {0, 0, 0, 2, false}, {1280, 960, 2, false}},
      {"preferred 1.25", 640, 480, {150, 0, 0, 2, true}, {800, 600, 1, true}},
      {"preferred 1.5", 640, 480, {180, 0, 0, 2, true}, {960, 720, 1, true}},
      {"preferred 1.75", 640, 480, {210, 0, 0, 2, true}, {1120, 840, 1, true}},
      {"preferred 2 is a whole scale", 640, 480, {240, 0, 0, 2, true}, {1280, 960, 2, false}},
      {"preferred 3", 640, 480, {360, 0, 0, 3, true}, {1920, 1440, 3, false}},
      {"preferred 1 over an output of 2", 640, 480, {120, 0, 0, 2, true}, {640, 480, 1, false}},
      {"rounded half away from zero", 642, 481, {150, 0, 0, 2, true}, {803, 601, 1, true}},
      {"mode over logical size: 1.25", 640, 480, {0, 1920, 1536, 2, true}, {800, 600, 1, true}},
      {"mode over logical size: 1.75", 640, 480, {0, 1920, 1097, 2, true}, {1120, 840, 1, true}},
      {"1.75 from a logical width cut off", 732, 552, {0, 1920, 1097, 2, true}, {1281, 966, 1, true}},
      {"mode over logical size: 2", 640, 480, {0, 1920, 960, 2, true}, {1280, 960, 2, false}},
      {"the preferred scale before the mode", 640, 480, {180, 1920, 1536, 2, true}, {960, 720, 1, true}},
      {"fractions need the viewporter", 640, 480, {150, 1920, 1536, 2, false}, {1280, 960, 2, false}},
      {"an unknown logical size", 640, 480, {0, 1920, 0, 2, true}, {1280, 960, 2, false}},
      {"no size yet", 0, 0, {0, 0, 0, 1, true}, {1, 1, 1, false}},
      // clang-format on
  };
  for (const auto& c : cases) {
    const SurfaceFit fit = FitSurface(c.width, c.height, c.scale);
    EXPECT_EQ(fit.buffer_width, c.fit.buffer_width) << c.what;
    EXPECT_EQ(fit.buffer_height, c.fit.buffer_height) << c.what;
    EXPECT_EQ(fit.buffer_scale, c.fit.buffer_scale) << c.what;
    EXPECT_EQ(fit.viewport, c.fit.viewport) << c.what;
  }
}

// A window size whose device pixels are whole at 1.75 (7/4): a multiple of
// 4, so that a compositor scaling the window's box maps it onto the buffer
// one to one wherever the box lies.
TEST(DeviceSizeTest, AWindowPlacedInDevicePixelsIsAWholeNumberOfThem) {
  const platform::sdl::ScaleRatio ratio =
      platform::sdl::RatioOf({0, 1920, 1097, 2, true});  // 1920 / 1.75, cut off
  EXPECT_EQ(ratio.numerator, 7);
  EXPECT_EQ(ratio.denominator, 4);
  EXPECT_EQ(platform::sdl::ToLogicalCovering(960, ratio), 552);  // 549 would be 960.75
  EXPECT_EQ(platform::sdl::ToLogicalCovering(1280, ratio), 732);
}

// A window meant to be 1280x960 device pixels (the placement's 2x), its
// logical size rounded up at each desktop scale: in device pixels the
// picture is 2x, whole blocks, centred on black.
TEST(DeviceSizeTest, ThePictureIsWholeBlocksOfDevicePixelsAtEveryDesktopScale) {
  for (const int preferred_120 : {120, 150, 180, 210, 240, 360}) {
    const platform::sdl::ScaleRatio ratio{preferred_120, 120};
    const int width = platform::sdl::ToLogicalCovering(1280, ratio);
    const int height = platform::sdl::ToLogicalCovering(960, ratio);
    const SurfaceFit fit = FitSurface(width, height, {preferred_120, 0, 0, 1, true});
    const platform::PixelRect area = platform::FitPicture(fit.buffer_width, fit.buffer_height);
    EXPECT_EQ(area.w, 1280) << preferred_120;
    EXPECT_EQ(area.h, 960) << preferred_120;
    EXPECT_EQ(area.x, (fit.buffer_width - 1280) / 2) << preferred_120;
    EXPECT_EQ(area.y, (fit.buffer_height - 960) / 2) << preferred_120;
  }
}

}  // namespace
