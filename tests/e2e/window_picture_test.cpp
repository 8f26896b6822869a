// The comparison the window tests rest on, on screens made here: it must
// see a single wrong pixel, a shift, and a blended (not nearest-neighbour)
// colour, and not fault a faithful picture at any scale.
#include "e2e/window_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace e2e {
namespace {

constexpr int kW = platform::kScreenWidth;
constexpr int kH = platform::kScreenHeight;

// Every colour, in stripes and blocks of different sizes, so that a shift
// by one picture pixel changes many pixels.
platform::Picture Pattern() {
  platform::Picture p{};
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      p[static_cast<std::size_t>(y * kW + x)] =
          static_cast<std::uint8_t>((x / 3 + y / 2 + x * y / 97) % 16);
    }
  }
  return p;
}

// A screen with the window at `window`, showing the picture as a
// nearest-neighbour scaler would (each window pixel takes the picture pixel
// under its centre), shifted right by `shift` window pixels.
RgbImage Render(const platform::Picture& p, const WindowGeometry& window, int shift = 0) {
  RgbImage screen;
  screen.width = window.x + window.width + 20;
  screen.height = window.y + window.height + 20;
  screen.pixels.assign(static_cast<std::size_t>(screen.width * screen.height), 0x00FF00);
  const PictureArea a = AreaFor(window.width, window.height);
  for (int wy = 0; wy < window.height; ++wy) {
    for (int wx = 0; wx < window.width; ++wx) {
      const int u = wx - a.x - shift;
      const int v = wy - a.y;
      std::uint32_t rgb = 0;
      if (u >= 0 && v >= 0 && u < a.width && v < a.height) {
        const int px = (2 * u + 1) * kW / (2 * a.width);
        const int py = (2 * v + 1) * kH / (2 * a.height);
        rgb = PaletteRgb(p[static_cast<std::size_t>(py * kW + px)]);
      }
      screen.pixels[static_cast<std::size_t>((window.y + wy) * screen.width + window.x + wx)] = rgb;
    }
  }
  return screen;
}

struct SizeCase {
  const char* name;
  int width, height;
  int scale;  // 0: not a whole number
};

// Test names and failure messages show the case by its name.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class ComparisonTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ComparisonTest, AcceptsTheFaithfulPictureAndSeesEveryKindOfFault) {
  const SizeCase& c = GetParam();
  const WindowGeometry window{30, 40, c.width, c.height};
  EXPECT_EQ(AreaFor(c.width, c.height).scale, c.scale);
  const platform::Picture p = Pattern();
  const RgbImage good = Render(p, window);
  EXPECT_TRUE(Compare(good, window, p).same) << Compare(good, window, p).first_wrong;

  RgbImage blended = good;  // one pixel of the board mixed with its neighbour
  const PictureArea a = AreaFor(c.width, c.height);
  const int bx = window.x + a.x + a.width / 2;
  const int by = window.y + a.y + a.height / 2;
  blended.pixels[static_cast<std::size_t>(by * blended.width + bx)] = 0x808080;
  EXPECT_EQ(Compare(blended, window, p).wrong_pixels, 1);

  EXPECT_FALSE(Compare(Render(p, window, 3), window, p).same);  // a shift

  RgbImage edge = good;  // something other than black beside the picture
  edge.pixels[static_cast<std::size_t>((window.y + window.height - 1) * edge.width + window.x)] =
      PaletteRgb(8);
  if (a.y > 1 || a.x > 1) {
    EXPECT_FALSE(Compare(edge, window, p).same);
  }

  // A window not drawn yet, the compositor's background all over: every
  // pixel counted, the first five described.
  RgbImage empty = good;
  for (int y = 0; y < c.height; ++y) {
    std::fill_n(empty.pixels.begin() + (window.y + y) * empty.width + window.x, c.width, 0x3F3F3F);
  }
  const Comparison none = Compare(empty, window, p);
  EXPECT_EQ(none.wrong_pixels, static_cast<long>(c.width) * c.height);
  EXPECT_EQ(std::count(none.first_wrong.begin(), none.first_wrong.end(), '\n'), 5);
  EXPECT_EQ(none.first_wrong.rfind("  window (0, 0) shows #3F3F3F, wanted ", 0), 0u)
      << none.first_wrong;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ComparisonTest,
                         ::testing::Values(SizeCase{"OneX", 640, 480, 1},
                                           SizeCase{"OneXWithBands", 700, 500, 1},
                                           SizeCase{"TwoX", 1300, 1000, 2},
                                           SizeCase{"BetweenScales", 1000, 700, 0},
                                           SizeCase{"BelowOneX", 500, 400, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(AreaTest, IsCentredAtTheLargestWholeScaleWhenThatFillsFourFifths) {
  const PictureArea two = AreaFor(1400, 1050);
  EXPECT_EQ(two.scale, 2);
  EXPECT_EQ(two.x, 60);
  EXPECT_EQ(two.y, 45);
  const PictureArea fit = AreaFor(1366, 768);  // 1x would fill only 5/8
  EXPECT_EQ(fit.scale, 0);
  EXPECT_EQ(fit.width, 1024);
  EXPECT_EQ(fit.height, 768);
  EXPECT_EQ(fit.x, 171);
}

}  // namespace
}  // namespace e2e
