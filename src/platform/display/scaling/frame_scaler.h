// Turning the program's picture of palette indices into the 32-bit pixels of
// a window of any size. The picture is scaled nearest-neighbour, keeps its
// 4:3 aspect and is centred; the rest of the window is black (palette
// colour 0). Knows nothing of the window system, so it can be tested and
// measured on its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/display/picture/picture.h"

namespace platform {

struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Where the picture goes in a target of `width` x `height` pixels.
//
// A whole-number scale makes every picture pixel the same size, so the
// board's one-pixel lines and the 8x8 letters stay even; between whole
// numbers nearest-neighbour makes some picture pixels one device pixel
// wider than others. So the largest whole-number scale is used when it
// fills at least four fifths of the largest 4:3 fit (a 1920x1080 screen
// shows 2x, 1280x960); otherwise, and below 1x, the largest 4:3 fit
// (a 1366x768 screen shows 1024x768).
PixelRect FitPicture(int width, int height);

class FrameScaler {
 public:
  // Sets the target's size and each palette colour's pixel value. The
  // lookup tables are rebuilt only when one of them changed.
  void Configure(int width, int height, const std::array<std::uint32_t, 16>& colours);

  const PixelRect& area() const { return area_; }

  // Writes the whole target: the picture into area(), black around it.
  // `pitch` is the distance between target rows in bytes.
  void ConvertAll(const Picture& picture, std::uint32_t* pixels, std::size_t pitch);

  // Writes only the target pixels that show picture rows
  // [first_row, end_row) and returns the rectangle written (possibly
  // empty below 1x, where some picture rows are not shown).
  PixelRect ConvertRows(const Picture& picture, int first_row, int end_row, std::uint32_t* pixels,
                        std::size_t pitch);

  // The rows of area() [first, end) that show picture rows
  // [first_row, end_row); first == end when none do.
  std::pair<int, int> AreaRows(int first_row, int end_row) const;

  // Writes rows [first, end) of area() (clamped to it) into a band buffer
  // of area().w pixels per row: area row `first` goes to `pixels`, the next
  // `pitch` bytes further. Returns where the band belongs in the target.
  PixelRect ConvertBand(const Picture& picture, int first, int end, std::uint32_t* pixels,
                        std::size_t pitch);

 private:
  // Writes area rows [top, bottom) to `out`, area row `top` first, rows
  // `pitch` bytes apart.
  void WriteAreaRows(const Picture& picture, int top, int bottom, std::uint32_t* out,
                     std::size_t pitch);

  int width_ = -1;
  int height_ = -1;
  PixelRect area_;
  std::array<std::uint32_t, 16> colours_{};
  std::array<std::uint64_t, 16> doubled_{};   // two target pixels of each colour
  std::vector<std::uint32_t> row_;            // one picture row, converted
  std::vector<std::uint16_t> source_column_;  // per area column: the picture column
  std::vector<std::uint16_t> source_row_;     // per area row: the picture row
  // Per picture row y: the first area row showing row y or a later one.
  std::array<int, kScreenHeight + 1> first_area_row_{};
};

}  // namespace platform
