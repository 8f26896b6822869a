// The picture in a Wayland session: at every output scale a whole number
// of device pixels for each picture pixel, by the window's own scale rule
// applied to its size in device pixels, centred on black.
#include <gtest/gtest.h>

#include <ostream>

#include "e2e/wayland/wayland_program.h"
#include "e2e/window_picture.h"

namespace e2e {
namespace {

struct ScaleCase {
  const char* name;
  Path path;
  int width;  // the output, in device pixels
  int height;
  double scale;
  int picture_scale;  // device pixels a picture pixel, by the scale rule
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class WaylandScaleTest : public WaylandTest, public ::testing::WithParamInterface<ScaleCase> {};

// The one window fills the output (tiled, no borders); the credits and
// the board with a half-typed line, each exact to the device pixel. Under
// XWayland the X window is drawn at the logical size and the compositor
// scales it by the whole-number output scale (nearest neighbour).
TEST_P(WaylandScaleTest, EachPicturePixelIsAWholeBlockOfDevicePixels) {
  const ScaleCase& c = GetParam();
  WaylandSession s(At(c.path, c.width, c.height, c.scale));
  ASSERT_TRUE(s.StartAtTheCredits());
  const auto view = s.FindView();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->shell, c.path == Path::Native ? "xdg_shell" : "xwayland");
  EXPECT_EQ(view->device, (WindowGeometry{0, 0, c.width, c.height}));
  EXPECT_EQ(AreaFor(view->device.width, view->device.height).scale, c.picture_scale);
  s.Type("x");
  s.Type("e7");
  EXPECT_TRUE(s.ShowsInMemoryPicture());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Outputs, WaylandScaleTest, ::testing::Values(
    ScaleCase{"Native1",     Path::Native,    800,  600,  1,    1},
    ScaleCase{"Native1_25",  Path::Native,   1600, 1200, 1.25,  2},
    ScaleCase{"Native1_5",   Path::Native,   1920, 1200, 1.5,   2},
    ScaleCase{"Native2",     Path::Native,   1920, 1080, 2,     2},
    ScaleCase{"Native3",     Path::Native,   2880, 1800, 3,     3},
    ScaleCase{"XWayland1",   Path::XWayland,  800,  600, 1,     1},
    ScaleCase{"XWayland2",   Path::XWayland, 1600, 1200, 2,     2}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

// The output's scale changes while the program runs (its settings, or the
// window moved to another output): the picture is fitted again, to the
// same device pixels.
TEST_F(WaylandTest, ARescaledOutputGetsThePictureFittedAgain) {
  WaylandSession s(At(Path::Native, 1920, 1080, 1));
  ASSERT_TRUE(s.StartAtTheCredits());
  for (const double scale : {2.0, 1.25, 1.0}) {
    ASSERT_TRUE(s.sway().SetScale(scale));
    EXPECT_TRUE(s.ShowsInMemoryPicture()) << "at scale " << scale;
  }
}

}  // namespace
}  // namespace e2e
