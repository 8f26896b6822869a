// What the window gives the desktop and takes from it: the program's icon
// at the sizes title bars, task bars and window switchers show, and a
// place in the middle of the usable area, clear of task bars and panels.
#include <gtest/gtest.h>

#include "e2e/running_program.h"
#include "e2e/window_test.h"

namespace e2e {
namespace {

class DesktopTest : public WindowTest {};

TEST_F(DesktopTest, TheWindowCarriesTheProgramsIconAtSixSizes) {
#ifndef SATRANC_E2E_XLIB
  GTEST_SKIP() << "reading the icon property needs Xlib in this build";
#endif
  RunningProgram s;
  ASSERT_TRUE(s.Start());
  const std::vector<WindowIconImage> icon = s.x().WindowIcon(s.window());
  std::vector<int> sizes;
  for (const WindowIconImage& image : icon) sizes.push_back(image.width);
  EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 128}));
  for (const int size : sizes) EXPECT_TRUE(HoldsProgramIcon(icon, size));
  // The light square reaches the corners; the knight stands in the middle.
  ASSERT_FALSE(icon.empty());
  EXPECT_EQ(icon[0].pixels.front(), 0xFFAAAAAAu);
  EXPECT_EQ(icon[0].pixels[8 * 16 + 8], 0xFF000000u);
}

// On a 1920x1080 screen with a task bar or a panel.
TEST_F(DesktopTest, OpensCentredInTheUsableArea) {
#ifndef SATRANC_E2E_XLIB
  GTEST_SKIP() << "setting the usable area needs Xlib in this build";
#endif
  const struct {
    WindowGeometry area;
    int width;  // the window's
    const char* what;
  } cases[] = {
      {{0, 0, 1920, 1040}, 1280, "a task bar at the bottom: 2x"},
      {{300, 0, 1620, 1080}, 1280, "a panel at the left"},
      {{0, 100, 1920, 900}, 640, "a task bar at the top, too tall for 2x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramOptions options = OnScreen(1920, 1080);
    options.work_area = c.area;
    RunningProgram s(options);
    ASSERT_TRUE(s.Start());
    const auto geometry = s.Geometry();
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, c.width);
    EXPECT_TRUE(CentredIn(*geometry, c.area));
  }
}

}  // namespace
}  // namespace e2e
