/*
 * Decodes an xwd screen dump held in memory into 0xRRGGBB pixels, and writes such an image as a
 * binary PPM. Decoding checks the header before it allocates or touches pixel data, and each
 * refusal throws with its reason. Pixel byte order and colour masks come from the header, so
 * different server layouts give the same RGB values.
 */
#include "e2e/xwd_image.h"

#include <bit>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace e2e {

namespace {

// The header: 25 unsigned 32-bit fields, then the window's name (up to
// header_size), then ncolors colour entries of 12 bytes, then the pixels.
enum Field {
  // Each value is the field's index in the file, so the order must stay as it is; kFieldCount
  // comes to 25, a header of 100 bytes.
  kHeaderSize,
  kFileVersion,
  kPixmapFormat,
  kPixmapDepth,
  kPixmapWidth,
  kPixmapHeight,
  kXOffset,
  kByteOrder,
  kBitmapUnit,
  kBitmapBitOrder,
  kBitmapPad,
  kBitsPerPixel,
  kBytesPerLine,
  kVisualClass,
  kRedMask,
  kGreenMask,
  kBlueMask,
  kBitsPerRgb,
  kColormapEntries,
  kNColors,
  kWindowWidth,
  kWindowHeight,
  kWindowX,
  kWindowY,
  kWindowBorderWidth,
  kFieldCount
};

constexpr std::uint32_t kXwdVersion = 7;
constexpr std::uint32_t kZPixmap = 2;
constexpr std::uint32_t kMsbFirst = 1;
constexpr std::size_t kColourEntrySize = 12;

std::uint32_t BigEndian32(std::string_view data, std::size_t at) {
  const auto byte = [&](std::size_t i) {
    // Where char is signed, a byte of 0xFF would widen to 0xFFFFFFFF and spoil the bytes above it.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + i]));
  };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// The mask's bits of `pixel`, scaled to 8 bits.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  // countr_zero of 0 is 32, and shifting by that is undefined.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const std::uint32_t value = (pixel & mask) >> shift;
  if (bits >= 8) return value >> (bits - 8);
  // For the mask 0xF800 the shift is 11 and there are 5 bits: 31 becomes 255, and 16 becomes 4080
  // / 31 = 131.
  return (value * 255u) / ((1u << bits) - 1u);
}

[[noreturn]] void Fail(const std::string& why) { throw std::runtime_error("xwd dump: " + why); }

}  // namespace

RgbImage DecodeXwd(std::string_view data) {
  if (data.size() < kFieldCount * 4) Fail("shorter than its header");
  std::uint32_t h[kFieldCount];
  for (int i = 0; i < kFieldCount; ++i) h[i] = BigEndian32(data, static_cast<std::size_t>(i) * 4);

  if (h[kFileVersion] != kXwdVersion) Fail("file version " + std::to_string(h[kFileVersion]));
  if (h[kPixmapFormat] != kZPixmap) Fail("not a ZPixmap");
  const std::uint32_t bpp = h[kBitsPerPixel];
  if (bpp != 24 && bpp != 32) Fail(std::to_string(bpp) + " bits per pixel");
  const std::uint32_t width = h[kPixmapWidth];
  const std::uint32_t height = h[kPixmapHeight];
  // Bounds the allocation below when a header is damaged.
  if (width == 0 || height == 0 || width > 16384 || height > 16384) Fail("odd size");
  const std::size_t bytes_per_pixel = bpp / 8;
  const std::size_t stride = h[kBytesPerLine];
  // Rows may carry padding, so a longer stride is fine. As the width is at least 1, this also
  // rules out a zero divisor below.
  if (stride < width * bytes_per_pixel) Fail("rows shorter than the width");

  const std::size_t pixels_at =
      std::size_t{h[kHeaderSize]} + std::size_t{h[kNColors]} * kColourEntrySize;
  // The first test keeps the subtraction from wrapping round; dividing avoids a product of stride
  // and height.
  if (pixels_at > data.size() || (data.size() - pixels_at) / stride < height) {
    Fail("cut short");
  }

  RgbImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.resize(std::size_t{width} * height);
  // Only the header is big-endian by rule; the pixels follow the order it names.
  const bool msb_first = h[kByteOrder] == kMsbFirst;
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data() + pixels_at);
  for (std::size_t y = 0; y < height; ++y) {
    const unsigned char* row = bytes + y * stride;
    for (std::size_t x = 0; x < width; ++x) {
      const unsigned char* p = row + x * bytes_per_pixel;
      std::uint32_t pixel = 0;
      for (std::size_t i = 0; i < bytes_per_pixel; ++i) {
        // The bytes 33 22 11 00, in hexadecimal, give 0x00112233 when the least significant comes
        // first.
        const std::size_t shift = msb_first ? (bytes_per_pixel - 1 - i) * 8 : i * 8;
        pixel |= std::uint32_t{p[i]} << shift;
      }
      image.pixels[y * width + x] = Channel(pixel, h[kRedMask]) << 16 |
                                    Channel(pixel, h[kGreenMask]) << 8 |
                                    Channel(pixel, h[kBlueMask]);
    }
  }
  return image;
}

bool WritePpm(const std::string& path, const RgbImage& image) {
  // Binary mode keeps bytes equal to a newline untranslated, and the pointer closes the file on
  // every return.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return false;
  std::fprintf(file.get(), "P6\n%d %d\n255\n", image.width, image.height);
  for (const std::uint32_t p : image.pixels) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                  static_cast<unsigned char>(p >> 8),
                                  static_cast<unsigned char>(p)};
    std::fwrite(rgb, 1, 3, file.get());
  }
  return std::ferror(file.get()) == 0;
}

}  // namespace e2e
