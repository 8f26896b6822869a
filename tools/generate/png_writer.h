#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/picture/picture.h"

// An image of palette indices: 0..15 the standard palette, kTransparent a
// pixel that shows what lies behind.
struct IndexedImage {
  static constexpr std::uint8_t kTransparent = 16;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row by row
};

// Writes the image as an indexed PNG with no time stamp, so the same image
// always gives the same bytes. False (with a message on stderr) when the
// file cannot be written.
bool WritePng(const std::string& path, const IndexedImage& image);

// The image as an 8-bit RGBA PNG in memory (what an icon file holds),
// with no time stamp; empty when libpng fails.
std::vector<std::uint8_t> RgbaPng(const IndexedImage& image);

// Writes the picture in the standard palette, each pixel as a scale x scale
// block.
bool WritePng(const std::string& path, const platform::Picture& picture, int scale);
