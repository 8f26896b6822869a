#include "platform/display/scaling/frame_scaler.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

PixelRect FitPicture(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  // The largest 4:3 rectangle that fits.
  int fit_w = width;
  int fit_h = width * kScreenHeight / kScreenWidth;
  if (fit_h > height) {
    fit_h = height;
    fit_w = height * kScreenWidth / kScreenHeight;
  }
  const int scale = std::min(width / kScreenWidth, height / kScreenHeight);
  if (scale >= 1 && 5 * scale * kScreenWidth >= 4 * fit_w) {
    fit_w = scale * kScreenWidth;
    fit_h = scale * kScreenHeight;
  }
  return {(width - fit_w) / 2, (height - fit_h) / 2, fit_w, fit_h};
}

namespace {

// The picture pixel whose centre is nearest to the centre of target pixel
// `i` of `target` pixels that show `source` picture pixels.
std::uint16_t Nearest(int i, int target, int source) {
  return static_cast<std::uint16_t>((2 * i + 1) * source / (2 * target));
}

std::uint32_t* Row(std::uint32_t* pixels, std::size_t pitch, int y) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) +
                                          static_cast<std::size_t>(y) * pitch);
}

// One picture row at a whole-number scale: each pixel becomes `Scale`
// target pixels side by side. Eight picture pixels are read at once; at an
// even scale two equal target pixels are written at once.
template <int Scale>
void ExpandRow(const std::uint8_t* in, std::uint32_t* out, const std::uint32_t* colours,
               const std::uint64_t* doubled) {
  for (int x = 0; x < kScreenWidth; x += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, in + x, sizeof eight);
    for (int k = 0; k < 8; ++k) {
      const int shift = std::endian::native == std::endian::little ? 8 * k : 8 * (7 - k);
      const auto index = static_cast<std::size_t>((eight >> shift) & 15);
      if constexpr (Scale % 2 == 0) {
        for (int i = 0; i < Scale / 2; ++i, out += 2) std::memcpy(out, &doubled[index], 8);
      } else {
        for (int i = 0; i < Scale; ++i) *out++ = colours[index];
      }
    }
  }
}

// The target is memory shared with the display server, which reads it
// next, on another processor. Streaming stores put the pixels where it
// finds them fastest, instead of in this processor's cache; plain stores
// into a band the server has just read would first have to take each
// cache line back from the server's processor. A whole 2x frame shows in
// about half the time.
void StreamRow(std::uint32_t* out, const std::uint32_t* in, int count) {
#if defined(__SSE2__)
  for (; count > 0 && (reinterpret_cast<std::uintptr_t>(out) & 15) != 0; --count) {
    _mm_stream_si32(reinterpret_cast<int*>(out++), static_cast<int>(*in++));
  }
  for (; count >= 4; count -= 4, out += 4, in += 4) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(out),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(in)));
  }
  for (; count > 0; --count)
    _mm_stream_si32(reinterpret_cast<int*>(out++), static_cast<int>(*in++));
#else
  std::memcpy(out, in, static_cast<std::size_t>(count) * sizeof *out);
#endif
}

void StreamFill(std::uint32_t* out, std::uint32_t value, int count) {
#if defined(__SSE2__)
  for (; count > 0 && (reinterpret_cast<std::uintptr_t>(out) & 15) != 0; --count) {
    _mm_stream_si32(reinterpret_cast<int*>(out++), static_cast<int>(value));
  }
  const __m128i four = _mm_set1_epi32(static_cast<int>(value));
  for (; count >= 4; count -= 4, out += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(out), four);
  for (; count > 0; --count)
    _mm_stream_si32(reinterpret_cast<int*>(out++), static_cast<int>(value));
#else
  std::fill_n(out, count, value);
#endif
}

// Streaming stores are seen by others only after a fence.
void FinishStores() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

}  // namespace

void FrameScaler::Configure(int width, int height, const std::array<std::uint32_t, 16>& colours) {
  colours_ = colours;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    doubled_[i] = colours[i] | std::uint64_t{colours[i]} << 32;
  }
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  area_ = FitPicture(width, height);
  row_.resize(static_cast<std::size_t>(area_.w));
  source_column_.resize(static_cast<std::size_t>(area_.w));
  for (int x = 0; x < area_.w; ++x) {
    source_column_[static_cast<std::size_t>(x)] = Nearest(x, area_.w, kScreenWidth);
  }
  source_row_.resize(static_cast<std::size_t>(area_.h));
  for (int y = 0; y < area_.h; ++y) {
    source_row_[static_cast<std::size_t>(y)] = Nearest(y, area_.h, kScreenHeight);
  }
  int r = 0;
  for (int y = 0; y <= kScreenHeight; ++y) {
    while (r < area_.h && source_row_[static_cast<std::size_t>(r)] < y) ++r;
    first_area_row_[static_cast<std::size_t>(y)] = r;
  }
}

void FrameScaler::ConvertAll(const Picture& picture, std::uint32_t* pixels, std::size_t pitch) {
  const std::uint32_t black = colours_[0];
  const int right = area_.x + area_.w;
  for (int y = 0; y < height_; ++y) {
    std::uint32_t* row = Row(pixels, pitch, y);
    if (y < area_.y || y >= area_.y + area_.h) {
      StreamFill(row, black, width_);
    } else {
      StreamFill(row, black, area_.x);
      StreamFill(row + right, black, width_ - right);
    }
  }
  ConvertRows(picture, 0, kScreenHeight, pixels, pitch);
}

PixelRect FrameScaler::ConvertRows(const Picture& picture, int first_row, int end_row,
                                   std::uint32_t* pixels, std::size_t pitch) {
  const auto [top, bottom] = AreaRows(first_row, end_row);
  if (top < bottom) {
    WriteAreaRows(picture, top, bottom, Row(pixels, pitch, area_.y + top) + area_.x, pitch);
  }
  return {area_.x, area_.y + top, area_.w, bottom - top};
}

std::pair<int, int> FrameScaler::AreaRows(int first_row, int end_row) const {
  first_row = std::clamp(first_row, 0, kScreenHeight);
  end_row = std::clamp(end_row, first_row, kScreenHeight);
  return {first_area_row_[static_cast<std::size_t>(first_row)],
          first_area_row_[static_cast<std::size_t>(end_row)]};
}

PixelRect FrameScaler::ConvertBand(const Picture& picture, int first, int end,
                                   std::uint32_t* pixels, std::size_t pitch) {
  first = std::clamp(first, 0, std::max(area_.h, 0));
  end = std::clamp(end, first, std::max(area_.h, 0));
  if (first < end) WriteAreaRows(picture, first, end, pixels, pitch);
  return {area_.x, area_.y + first, area_.w, end - first};
}

void FrameScaler::WriteAreaRows(const Picture& picture, int top, int bottom, std::uint32_t* out,
                                std::size_t pitch) {
  std::uint32_t* const row = row_.data();
  for (int r = top; r < bottom; ++r) {
    const std::uint16_t source = source_row_[static_cast<std::size_t>(r)];
    // A picture row is converted once, into the row buffer, and then
    // written out for every target row that shows it.
    if (r == top || source_row_[static_cast<std::size_t>(r - 1)] != source) {
      const std::uint8_t* in = picture.data() + static_cast<std::size_t>(source) * kScreenWidth;
      switch (area_.w) {
        case 1 * kScreenWidth: ExpandRow<1>(in, row, colours_.data(), doubled_.data()); break;
        case 2 * kScreenWidth: ExpandRow<2>(in, row, colours_.data(), doubled_.data()); break;
        case 3 * kScreenWidth: ExpandRow<3>(in, row, colours_.data(), doubled_.data()); break;
        case 4 * kScreenWidth: ExpandRow<4>(in, row, colours_.data(), doubled_.data()); break;
        default:
          for (int x = 0; x < area_.w; ++x) {
            row[x] = colours_[in[source_column_[static_cast<std::size_t>(x)]] & 15];
          }
          break;
      }
    }
    StreamRow(Row(out, pitch, r - top), row, area_.w);
  }
  FinishStores();
}

}  // namespace platform
