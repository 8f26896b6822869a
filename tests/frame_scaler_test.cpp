// The conversion of the picture into window pixels: placement, scaling and
// the black around it.
#include "platform/display/scaling/frame_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/display/picture/picture.h"

namespace {

using platform::FitPicture;
using platform::FrameScaler;
using platform::kScreenHeight;
using platform::kScreenWidth;
using platform::Picture;
using platform::PixelRect;

// Its top byte is set, while Packed leaves that byte zero, so no palette colour can be mistaken
// for an untouched pixel.
constexpr std::uint32_t kUnwritten = 0xDEADBEEF;

// Packs a palette entry as 0x00RRGGBB: parts AA, 55 and 00 become 0xAA5500.
std::uint32_t Packed(int index) {
  const platform::Rgb c = platform::kPalette[static_cast<std::size_t>(index)];
  return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
}

std::array<std::uint32_t, 16> PackedPalette() {
  std::array<std::uint32_t, 16> colours{};
  for (int i = 0; i < 16; ++i) colours[static_cast<std::size_t>(i)] = Packed(i);
  return colours;
}

// A window surface of the given size, its rows padded as surfaces may be,
// filled with a value no conversion writes.
class Target {
 public:
  // Rows are three pixels longer than the visible width, so a conversion that took the pitch for
  // width * 4 would shift each row and fail. At width 640 the stride is 643 pixels and the pitch
  // 2572 bytes.
  Target(int width, int height)
      : width_(width),
        height_(height),
        stride_(width + 3),
        pixels_(static_cast<std::size_t>(stride_ * height), kUnwritten) {}

  std::uint32_t* data() { return pixels_.data(); }
  std::size_t pitch() const { return static_cast<std::size_t>(stride_) * sizeof(std::uint32_t); }
  std::uint32_t At(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y * stride_ + x)];
  }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  // The order of these fields matters: the initialiser of pixels_ reads stride_, so stride_ must
  // be declared before it.
  int width_;
  int height_;
  int stride_;
  std::vector<std::uint32_t> pixels_;
};

// Every picture pixel a different-looking colour: (x + 3y) mod 16.
Picture Pattern() {
  // A neighbour to the side differs by 1 and one above or below by 3, so a picture shifted by one
  // column or one row shows up as wrong colours.
  Picture picture{};
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      picture[static_cast<std::size_t>(y * kScreenWidth + x)] =
          static_cast<std::uint8_t>((x + 3 * y) % 16);
    }
  }
  return picture;
}

// The palette index Pattern stores at (x, y), for example 5 + 3 * 2 = 11 at (5, 2). The two
// formulas must change together.
int PatternAt(int x, int y) { return (x + 3 * y) % 16; }

struct FitCase {
  int width;
  int height;
  PixelRect expected;
};

class FitPictureTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitPictureTest, PlacesThePictureCentred) {
  const FitCase& c = GetParam();
  EXPECT_EQ(FitPicture(c.width, c.height), c.expected);
}

// At 1920x1200 the 4:3 fit is 1600x1200 and twice the size is 960 rows, exactly four fifths, so
// the limit itself counts as enough. At 1366x768 the whole-number scale gives 480 of 768 rows, too
// few, so the fit of 1024x768 is used with (1366 - 1024) / 2 = 171 on the left. Odd remainders
// round down: (1100 - 933) / 2 gives 83. A window of no size gives an empty rectangle.
INSTANTIATE_TEST_SUITE_P(
    WindowSizes, FitPictureTest,
    ::testing::Values(FitCase{640, 480, {0, 0, 640, 480}}, FitCase{1280, 960, {0, 0, 1280, 960}},
                      // Whole-number scales when they fill four fifths of the 4:3 fit.
                      FitCase{1920, 1080, {320, 60, 1280, 960}},
                      FitCase{1920, 1200, {320, 120, 1280, 960}},
                      FitCase{700, 1000, {30, 260, 640, 480}},
                      // Otherwise the largest 4:3 fit.
                      FitCase{1366, 768, {171, 0, 1024, 768}},
                      FitCase{1100, 700, {83, 0, 933, 700}}, FitCase{320, 240, {0, 0, 320, 240}},
                      FitCase{400, 100, {133, 0, 133, 100}}, FitCase{0, 0, {0, 0, 0, 0}}));

// The tests work on one scaler that keeps its last configuration. Convert configures it, so area()
// and later band calls refer to the size converted last.
class FrameScalerTest : public ::testing::Test {
 protected:
  // Converts `picture` whole into a target of the given size.
  Target Convert(int width, int height, const Picture& picture) {
    Target target(width, height);
    scaler_.Configure(width, height, PackedPalette());
    scaler_.ConvertAll(picture, target.data(), target.pitch());
    return target;
  }

  FrameScaler scaler_;
};

TEST_F(FrameScalerTest, OneToOneGivesThePaletteColours) {
  const Target target = Convert(640, 480, Pattern());
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      ASSERT_EQ(target.At(x, y), Packed(PatternAt(x, y))) << x << "," << y;
    }
  }
  // The loop takes both sides from kPalette and would not notice a wrong entry there; these fixed
  // values pin three of them.
  EXPECT_EQ(Packed(1), 0x0000AAu);
  EXPECT_EQ(Packed(6), 0xAA5500u);
  EXPECT_EQ(Packed(8), 0x555555u);
}

TEST_F(FrameScalerTest, WholeNumberScalesMakeEqualSquareBlocks) {
  for (const int scale : {2, 3}) {
    const Target target = Convert(scale * 640, scale * 480, Pattern());
    for (int y = 0; y < target.height(); ++y) {
      for (int x = 0; x < target.width(); ++x) {
        // Integer division maps a block back to its picture pixel: at scale 3, columns 6, 7 and 8
        // all show column 2.
        ASSERT_EQ(target.At(x, y), Packed(PatternAt(x / scale, y / scale)))
            << "scale " << scale << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(FrameScalerTest, BarsAroundThePictureAreBlack) {
  Picture white{};
  // A picture of white alone shares no colour with the bars, so black inside the area or white
  // outside it is an error.
  white.fill(15);
  const Target target = Convert(1920, 1080, white);  // 2x at (320, 60)
  const PixelRect area = scaler_.area();
  for (int y = 0; y < target.height(); ++y) {
    for (int x = 0; x < target.width(); ++x) {
      const bool inside = x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
      ASSERT_EQ(target.At(x, y), inside ? Packed(15) : Packed(0)) << x << "," << y;
    }
  }
}

// Between whole-number scales the picture covers exactly the computed
// rectangle, and every picture column and row is shown, none more than
// one device pixel wider than another.
TEST_F(FrameScalerTest, InBetweenScaleCoversItsRectangleAndShowsEveryPixel) {
  // Neither stripe colour is black, so the edge of the picture can be told from the bars, and each
  // column or row forms a run of its own.
  Picture stripes{};  // one-pixel columns and rows: colour 1 + (x + y) mod 2
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      stripes[static_cast<std::size_t>(y * kScreenWidth + x)] =
          static_cast<std::uint8_t>(1 + (x + y) % 2);
    }
  }
  const Target target = Convert(1100, 700, stripes);
  const PixelRect area = scaler_.area();
  ASSERT_EQ(area, (PixelRect{83, 0, 933, 700}));
  // The area covers columns 83 to 1015; the pixels just outside, 82 and 1016, must be bar.
  EXPECT_EQ(target.At(area.x - 1, 350), Packed(0));
  EXPECT_EQ(target.At(area.x + area.w, 350), Packed(0));

  // Runs of one colour along the top row and down the first column.
  const auto runs = [](int count, auto colour_at) {
    std::vector<int> lengths;
    for (int i = 0; i < count; ++i) {
      // Starts a new count at the first pixel and at each change of colour: colours 1, 1, 2, 1
      // give lengths 2, 1, 1.
      if (i == 0 || colour_at(i) != colour_at(i - 1)) lengths.push_back(0);
      ++lengths.back();
    }
    return lengths;
  };
  const auto across = runs(area.w, [&](int i) { return target.At(area.x + i, 0); });
  const auto down = runs(area.h, [&](int i) { return target.At(area.x, i); });
  // A picture column left out would bring two of the same colour together and merge their runs, so
  // a full count of 640 shows that none is missing.
  ASSERT_EQ(across.size(), 640u);
  ASSERT_EQ(down.size(), 480u);
  for (const auto& lengths : {across, down}) {
    const auto [shortest, longest] = std::minmax_element(lengths.begin(), lengths.end());
    // 933 pixels for 640 columns means 293 columns are two wide and 347 one wide; down the side,
    // 220 of the 480 rows are two high.
    EXPECT_EQ(*shortest, 1);
    EXPECT_EQ(*longest, 2);
  }
}

TEST_F(FrameScalerTest, BelowOneToOneShowsTheNearestPixels) {
  const Target target = Convert(320, 240, Pattern());
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      // At half size the middle of target pixel x falls at 2x + 1 in the picture, so the top left
      // target pixel shows picture pixel (1, 1).
      ASSERT_EQ(target.At(x, y), Packed(PatternAt(2 * x + 1, 2 * y + 1))) << x << "," << y;
    }
  }
}

TEST_F(FrameScalerTest, ConvertingRowsWritesOnlyTheirBand) {
  Target target(1920, 1080);
  scaler_.Configure(1920, 1080, PackedPalette());
  const PixelRect band = scaler_.ConvertRows(Pattern(), 10, 12, target.data(), target.pitch());
  // Picture rows 10 and 11, the end being exclusive, start 10 * 2 rows below the area's top at 60
  // and take 4 target rows.
  EXPECT_EQ(band, (PixelRect{320, 80, 1280, 4}));
  // The whole target is checked, bars included, since a partial conversion must leave alone what
  // is already on the surface.
  for (int y = 0; y < target.height(); ++y) {
    for (int x = 0; x < target.width(); ++x) {
      const bool in_band = x >= band.x && x < band.x + band.w && y >= band.y && y < band.y + band.h;
      const std::uint32_t expected =
          in_band ? Packed(PatternAt((x - 320) / 2, (y - 60) / 2)) : kUnwritten;
      ASSERT_EQ(target.At(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(FrameScalerTest, AreaRowsAreTheTargetRowsShowingPictureRows) {
  scaler_.Configure(1920, 1080, PackedPalette());  // 2x
  // Rows count from the top of the area, not of the window: 20 here, where the band above began at
  // window row 80.
  EXPECT_EQ(scaler_.AreaRows(10, 12), std::pair(20, 24));
  EXPECT_EQ(scaler_.AreaRows(0, kScreenHeight), std::pair(0, 960));
  // Rows outside the picture are clamped to it, and an empty range stays empty, as the next check
  // shows.
  EXPECT_EQ(scaler_.AreaRows(-5, 9999), std::pair(0, 960));
  EXPECT_EQ(scaler_.AreaRows(7, 7), std::pair(14, 14));
  scaler_.Configure(320, 240, PackedPalette());  // half size: odd rows shown
  // Target row 0 shows picture row 1, so picture row 0 appears nowhere and its range is empty.
  EXPECT_EQ(scaler_.AreaRows(0, 1), std::pair(0, 0));
  EXPECT_EQ(scaler_.AreaRows(1, 2), std::pair(0, 1));
}

// A band buffer of a given number of rows, area().w pixels wide, its rows
// padded, filled with a value no conversion writes.
class Band {
 public:
  // The five spare pixels per row serve as padding that a conversion must not touch.
  Band(int width, int rows)
      : stride_(width + 5), pixels_(static_cast<std::size_t>(stride_ * rows), kUnwritten) {}
  std::uint32_t* data() { return pixels_.data(); }
  std::size_t pitch() const { return static_cast<std::size_t>(stride_) * sizeof(std::uint32_t); }
  std::uint32_t At(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y * stride_ + x)];
  }

 private:
  // Must stay ahead of pixels_, whose initialiser reads it.
  int stride_;
  std::vector<std::uint32_t> pixels_;
};

// The window shown band by band must be the window converted whole, for
// any band height: bands that split the target rows of one picture row,
// and a last band cut short by the bottom of the area.
TEST_F(FrameScalerTest, BandsPutTogetherAreTheWholeArea) {
  const Picture picture = Pattern();
  for (const auto& [width, height] :
       {std::pair{1920, 1080}, std::pair{1100, 700}, std::pair{320, 240}}) {
    // The whole conversion is the reference, and it also leaves the scaler configured for the band
    // calls below.
    const Target whole = Convert(width, height, picture);
    const PixelRect area = scaler_.area();
    // One row splits doubled rows, 7 leaves a last band of a single row in 960, 48 divides 960
    // evenly, and 1000 exceeds each area's height, so one band holds it all.
    for (const int rows : {1, 7, 48, 1000}) {
      for (int first = 0; first < area.h; first += rows) {
        Band band(area.w, rows);
        const PixelRect done =
            scaler_.ConvertBand(picture, first, first + rows, band.data(), band.pitch());
        // The range asked for may run past the area's bottom; only the rows up to it are reported
        // and written.
        const int shown = std::min(rows, area.h - first);
        ASSERT_EQ(done, (PixelRect{area.x, area.y + first, area.w, shown}));
        for (int y = 0; y < rows; ++y) {
          // Goes on through the padding, so a write past the area's width, or below the last shown
          // row, is caught too.
          for (int x = 0; x < area.w + 5; ++x) {
            const std::uint32_t expected =
                y < shown && x < area.w ? whole.At(area.x + x, area.y + first + y) : kUnwritten;
            ASSERT_EQ(band.At(x, y), expected) << width << "x" << height << " bands of " << rows
                                               << " at " << x << "," << first + y;
          }
        }
      }
    }
  }
}

TEST_F(FrameScalerTest, ABandShowsThePictureAtTwiceTheSize) {
  scaler_.Configure(1920, 1080, PackedPalette());
  Band band(1280, 5);
  // Starts on the second target row of picture row 50, so the five rows show picture rows 50, 51,
  // 51, 52 and 52.
  const PixelRect done = scaler_.ConvertBand(Pattern(), 101, 106, band.data(), band.pitch());
  // The returned rectangle is in window coordinates: area top 60 plus row 101 gives 161.
  EXPECT_EQ(done, (PixelRect{320, 161, 1280, 5}));
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 1280; ++x) {
      ASSERT_EQ(band.At(x, y), Packed(PatternAt(x / 2, (101 + y) / 2))) << x << "," << y;
    }
  }
  // Nothing outside the area.
  EXPECT_EQ(scaler_.ConvertBand(Pattern(), 960, 1000, band.data(), band.pitch()).h, 0);
}

TEST_F(FrameScalerTest, ANewSizeOrPaletteTakesEffect) {
  Picture picture{};
  picture.fill(4);
  Target small = Convert(640, 480, picture);
  EXPECT_EQ(small.At(639, 479), Packed(4));

  std::array<std::uint32_t, 16> other = PackedPalette();
  other[4] = 0x123456;
  Target large(1280, 960);
  // Reconfigures the scaler already used at 640x480, so sizes or colours kept from the first
  // conversion would show.
  scaler_.Configure(1280, 960, other);
  scaler_.ConvertAll(picture, large.data(), large.pitch());
  EXPECT_EQ(scaler_.area(), (PixelRect{0, 0, 1280, 960}));
  // The last corner is reached only at the new size, and its colour comes only from the changed
  // palette entry.
  EXPECT_EQ(large.At(1279, 959), 0x123456u);
}

}  // namespace
