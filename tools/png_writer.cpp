/*
 * Streams a palette picture to disk through libpng one enlarged row at a time, so only a single
 * output row is held in memory.
 */
#include "png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

bool WritePng(const std::string& path, const platform::Picture& picture, int scale) {
  // The smart pointer closes the file on each return below, after the libpng structures are
  // destroyed.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) {
    std::perror(path.c_str());
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  // With no error callbacks given, a libpng failure in the calls below jumps back here with a
  // nonzero value.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fprintf(stderr, "%s: cannot write PNG\n", path.c_str());
    return false;
  }
  const int width = platform::kScreenWidth * scale;
  const int height = platform::kScreenHeight * scale;
  png_init_io(png, file.get());
  // At depth 8 a pixel is one byte holding a palette index, so a row takes width bytes.
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    palette[i] = {platform::kPalette[i].r, platform::kPalette[i].g, platform::kPalette[i].b};
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Integer division repeats pixels: at scale 2, output x 4 and 5 both read source column 2,
      // and y 2 and 3 source row 1.
      row[static_cast<std::size_t>(x)] =
          picture[static_cast<std::size_t>((y / scale) * platform::kScreenWidth + x / scale)];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
