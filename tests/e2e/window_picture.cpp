/*
 * Works out where a window of a given size shows the picture, then walks the window's pixels in a
 * screenshot and counts those that do not fit. AreaFor decides the placement, and both Compare and
 * ShownAt start from it, so a change there moves what every check expects. Its scale field also
 * picks the rule in Compare: exact colours when it is not 0, a small neighbourhood of picture
 * pixels when it is 0. Colours are compared as 0xRRGGBB after going through the palette, and
 * mismatches are gathered in a Report that becomes the Comparison.
 */
#include "e2e/window_picture.h"

#include <algorithm>
#include <cstdio>

namespace e2e {

namespace {

constexpr int kW = platform::kScreenWidth;
constexpr int kH = platform::kScreenHeight;
constexpr std::uint32_t kBlack = 0x000000;

std::uint8_t At(const platform::Picture& p, int x, int y) {
  return p[static_cast<std::size_t>(y * kW + x)];
}

std::string Hex(std::uint32_t rgb) {
  // Room for '#', six digits and the terminating zero; the mask below keeps the number to six
  // digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

// Counts the wrong pixels and describes the first few. What was wanted is
// put into words only for those: a window showing nothing of the picture
// has millions of wrong pixels, and building a text for each would make
// one comparison outlast the whole wait for the picture (seconds in a
// sanitized build).
class Report {
 public:
  template <typename Wanted>
  void Wrong(int wx, int wy, std::uint32_t shown, const Wanted& wanted) {
    // The count goes on past five, but wanted() is called only for the first five.
    if (++count_ <= 5) {
      text_ += "  window (" + std::to_string(wx) + ", " + std::to_string(wy) + ") shows " +
               Hex(shown) + ", wanted " + wanted() + "\n";
    }
  }
  Comparison Done() const { return {count_ == 0, count_, text_}; }

 private:
  long count_ = 0;
  std::string text_;
};

std::string Source(const platform::Picture& picture, int x, int y) {
  return "picture (" + std::to_string(x) + ", " + std::to_string(y) + ") colour " +
         std::to_string(At(picture, x, y)) + " " + Hex(PaletteRgb(At(picture, x, y)));
}

// Picture columns (or rows) shown by window column u of an area of
// `size` pixels for `count` picture pixels, widened by one on each side.
std::pair<int, int> Footprint(int u, int size, int count) {
  // For 640 picture columns over 933 window pixels, u = 100 gives 68 - 1 = 67 here and 69 + 1 = 70
  // below, so columns 67 to 70 are accepted.
  const int first = u * count / size - 1;
  const int last = ((u + 1) * count - 1) / size + 1;
  return {std::max(first, 0), std::min(last, count - 1)};
}

}  // namespace

std::uint32_t PaletteRgb(std::uint8_t index) {
  // The mask keeps the lookup within 16 entries whatever the index.
  const platform::Rgb c = platform::kPalette[index & 15];
  return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
}

std::uint32_t ShownAt(const RgbImage& screen, const WindowGeometry& window, int px, int py) {
  const PictureArea a = AreaFor(window.width, window.height);
  // Twice the index plus one over twice the count is the pixel's middle in whole numbers: at 2x,
  // column 0 covers window pixels 0 and 1 and gives 1.
  const int x = window.x + a.x + (2 * px + 1) * a.width / (2 * kW);
  const int y = window.y + a.y + (2 * py + 1) * a.height / (2 * kH);
  return screen.At(std::clamp(x, 0, screen.width - 1), std::clamp(y, 0, screen.height - 1));
}

PictureArea AreaFor(int window_width, int window_height) {
  PictureArea area;
  int fit_w = window_width;
  int fit_h = window_width * 3 / 4;
  // Too tall at full width, so the height sets the fit: 1000x700 gives 750 rows at first, then
  // 933x700.
  if (fit_h > window_height) {
    fit_h = window_height;
    fit_w = window_height * 4 / 3;
  }
  const int scale = std::min(window_width / kW, window_height / kH);
  // Four fifths without fractions: 1300x1000 has scale 2 and 6400 >= 5200, so 1280x960; 1000x700
  // has scale 1 and 3200 < 3732, so the fit is used.
  if (scale >= 1 && kW * scale * 5 >= fit_w * 4) {
    area.scale = scale;
    area.width = kW * scale;
    area.height = kH * scale;
  } else {
    area.width = fit_w;
    area.height = fit_h;
  }
  area.x = (window_width - area.width) / 2;
  area.y = (window_height - area.height) / 2;
  return area;
}

Comparison Compare(const RgbImage& screen, const WindowGeometry& window,
                   const platform::Picture& picture) {
  const PictureArea a = AreaFor(window.width, window.height);
  Report report;
  const int margin = a.scale != 0 ? 0 : 1;
  for (int wy = 0; wy < window.height; ++wy) {
    const int sy = window.y + wy;
    // Window pixels beyond the screen are neither compared nor counted.
    if (sy < 0 || sy >= screen.height) continue;
    for (int wx = 0; wx < window.width; ++wx) {
      const int sx = window.x + wx;
      if (sx < 0 || sx >= screen.width) continue;
      const std::uint32_t shown = screen.At(sx, sy);
      const int u = wx - a.x;
      const int v = wy - a.y;
      const bool inside = u >= 0 && v >= 0 && u < a.width && v < a.height;
      // With margin 1 this is a frame one pixel to either side of the area's border; with margin 0
      // it is never true.
      const bool near_edge =
          u >= -margin && v >= -margin && u < a.width + margin && v < a.height + margin &&
          (u < margin || v < margin || u >= a.width - margin || v >= a.height - margin);
      if (!inside && !near_edge) {
        if (shown != kBlack)
          report.Wrong(wx, wy, shown, [] { return std::string("black around the picture"); });
        continue;
      }
      if (a.scale != 0) {
        const int px = u / a.scale;
        const int py = v / a.scale;
        if (shown != PaletteRgb(At(picture, px, py))) {
          report.Wrong(wx, wy, shown, [&] { return Source(picture, px, py); });
        }
        continue;
      }
      // Black may be the surround here, if the real picture begins a pixel later or ends a pixel
      // sooner.
      if (near_edge && shown == kBlack) continue;
      // In the outer frame u can be -1 or a.width, so it is clamped to the nearest column of the
      // area.
      const auto [x0, x1] = Footprint(std::clamp(u, 0, a.width - 1), a.width, kW);
      const auto [y0, y1] = Footprint(std::clamp(v, 0, a.height - 1), a.height, kH);
      bool found = false;
      for (int py = y0; py <= y1 && !found; ++py) {
        for (int px = x0; px <= x1 && !found; ++px) {
          found = shown == PaletteRgb(At(picture, px, py));
        }
      }
      if (!found) {
        // The bounds are copied by name because C++17 lambdas cannot capture structured bindings
        // directly.
        report.Wrong(wx, wy, shown, [&, x0 = x0, x1 = x1, y0 = y0, y1 = y1] {
          return "a colour of picture (" + std::to_string(x0) + ".." + std::to_string(x1) + ", " +
                 std::to_string(y0) + ".." + std::to_string(y1) + ")";
        });
      }
    }
  }
  return report.Done();
}

RgbImage ToRgb(const platform::Picture& picture) {
  RgbImage image;
  image.width = kW;
  image.height = kH;
  image.pixels.resize(picture.size());
  for (std::size_t i = 0; i < picture.size(); ++i) image.pixels[i] = PaletteRgb(picture[i]);
  return image;
}

}  // namespace e2e
