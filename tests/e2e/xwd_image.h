// Screenshots as xwd writes them (X Window Dump, file version 7), read
// into plain RGB so they can be compared with the program's picture.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row from the top

  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// Decodes a ZPixmap dump of 24 or 32 bits per pixel (the only kinds a
// TrueColor screen of depth 24 gives). The header's numbers are always
// big-endian; the pixels are in the byte order the header names, and each
// colour is taken out by the header's masks. Throws std::runtime_error
// with the reason when the dump is of another kind or cut short.
RgbImage DecodeXwd(std::string_view data);

// Writes the image as binary PPM, for looking at a failed comparison.
bool WritePpm(const std::string& path, const RgbImage& image);

}  // namespace e2e
