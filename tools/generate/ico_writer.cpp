#include "ico_writer.h"

#include <cstdint>
#include <cstdio>
#include <fstream>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The icon is drawn in the program's 16 colours, which 4 bits a pixel
// hold exactly; the PNG of 256 is in RGBA, as Windows wants it there.
constexpr unsigned kBitsPerPixel = 4;

bool AsPng(int size) { return size >= 256; }

void Put16(Bytes& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(Bytes& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// A bitmap as icons hold it: the header (height doubled for the mask),
// the 16 colours of the palette, the pixels at 4 bits each (the first in
// the high half of a byte) from the bottom row up, then the mask, one bit
// a pixel (set: transparent, shown as colour 0); rows padded to 4 bytes.
Bytes Bitmap(const IndexedImage& image) {
  const int size = image.width;
  const int pixel_row = (size * 4 + 31) / 32 * 4;
  const int mask_row = (size + 31) / 32 * 4;
  Bytes out;
  Put32(out, 40);  // the header's size
  Put32(out, static_cast<std::uint32_t>(size));
  Put32(out, static_cast<std::uint32_t>(2 * size));
  Put16(out, 1);  // planes
  Put16(out, kBitsPerPixel);
  Put32(out, 0);  // uncompressed
  Put32(out, static_cast<std::uint32_t>((pixel_row + mask_row) * size));
  Put32(out, 0);  // resolution
  Put32(out, 0);
  Put32(out, 16);  // colours
  Put32(out, 0);
  for (const platform::Rgb& rgb : platform::kPalette)
    out.insert(out.end(), {rgb.b, rgb.g, rgb.r, 0});
  Bytes mask;
  for (int y = size - 1; y >= 0; --y) {
    Bytes pixels(static_cast<std::size_t>(pixel_row), 0);
    Bytes mask_bits(static_cast<std::size_t>(mask_row), 0);
    for (int x = 0; x < size; ++x) {
      std::uint8_t index = image.pixels[static_cast<std::size_t>(y * size + x)];
      if (index == IndexedImage::kTransparent) {
        index = 0;
        mask_bits[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
      pixels[static_cast<std::size_t>(x / 2)] |=
          static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
    }
    out.insert(out.end(), pixels.begin(), pixels.end());
    mask.insert(mask.end(), mask_bits.begin(), mask_bits.end());
  }
  out.insert(out.end(), mask.begin(), mask.end());
  return out;
}

}  // namespace

bool WriteIco(const std::string& path, const std::vector<IndexedImage>& images) {
  std::vector<Bytes> data;
  for (const IndexedImage& image : images) {
    data.push_back(AsPng(image.width) ? RgbaPng(image) : Bitmap(image));
    if (data.back().empty()) {
      std::fprintf(stderr, "%s: cannot make the %dx%d image\n", path.c_str(), image.width,
                   image.width);
      return false;
    }
  }
  Bytes out;
  Put16(out, 0);  // reserved
  Put16(out, 1);  // an icon
  Put16(out, static_cast<unsigned>(images.size()));
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const unsigned size = static_cast<unsigned>(images[i].width);
    const bool png = AsPng(images[i].width);
    out.push_back(static_cast<std::uint8_t>(size % 256));  // width, 0 meaning 256
    out.push_back(static_cast<std::uint8_t>(size % 256));  // height
    out.push_back(png ? 0 : 16);                           // colours in the palette
    out.push_back(0);
    Put16(out, 1);  // planes
    Put16(out, png ? 32 : kBitsPerPixel);
    Put32(out, static_cast<std::uint32_t>(data[i].size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(data[i].size());
  }
  for (const Bytes& bytes : data) out.insert(out.end(), bytes.begin(), bytes.end());
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!file) {
    std::perror(path.c_str());
    return false;
  }
  return true;
}
