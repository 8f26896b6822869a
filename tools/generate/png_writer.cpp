/*
 * Encodes palette-index images with libpng, either to a file that keeps the palette or to memory
 * as RGBA; a screen picture is first enlarged into an index image, then takes the file route. Both
 * encoders need one order: create the structs, set the error return, attach the output, describe
 * the image, write the rows from the top, end, free. Pixels must hold width * height entries, as
 * rows are found by offset alone.
 */
#include "png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

bool WritePng(const std::string& path, const IndexedImage& image) {
  // The deleter closes the file on every return below, the error return included.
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
  // libpng reports an error by jumping back here with a nonzero value, so this must come before
  // the calls that can fail.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fprintf(stderr, "%s: cannot write PNG\n", path.c_str());
    return false;
  }
  bool transparent = false;
  // One transparent pixel is enough to require palette entry 16 and the alpha table.
  for (const std::uint8_t index : image.pixels) transparent |= index == IndexedImage::kTransparent;
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[17];
  for (int i = 0; i < 16; ++i) {
    palette[i] = {platform::kPalette[i].r, platform::kPalette[i].g, platform::kPalette[i].b};
  }
  // The colour of entry 16 is never seen, as its alpha is 0; an opaque image leaves the entry out.
  palette[16] = {0, 0, 0};
  png_set_PLTE(png, info, palette, transparent ? 17 : 16);
  if (transparent) {
    // Every entry opaque but the last.
    png_byte alpha[17];
    for (png_byte& a : alpha) a = 255;
    alpha[16] = 0;
    png_set_tRNS(png, info, alpha, 17, nullptr);
  }
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(png, &image.pixels[static_cast<std::size_t>(y * image.width)]);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

namespace {

// libpng hands over its output in pieces; each goes at the end of the vector registered with
// png_set_write_fn.
void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* const out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

}  // namespace

std::vector<std::uint8_t> RgbaPng(const IndexedImage& image) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // The order of the tests matters: png_jmpbuf needs a png struct that exists.
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, Append, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<std::size_t>(image.width) * 4);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t index = image.pixels[static_cast<std::size_t>(y * image.width + x)];
      png_byte* const pixel = &row[static_cast<std::size_t>(x) * 4];
      if (index == IndexedImage::kTransparent) {
        pixel[0] = pixel[1] = pixel[2] = pixel[3] = 0;
      } else {
        // Only 0..15 may reach this lookup, so pixels must hold no value above kTransparent.
        const platform::Rgb rgb = platform::kPalette[index];
        pixel[0] = rgb.r;
        pixel[1] = rgb.g;
        pixel[2] = rgb.b;
        pixel[3] = 255;
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool WritePng(const std::string& path, const platform::Picture& picture, int scale) {
  IndexedImage image;
  image.width = platform::kScreenWidth * scale;
  image.height = platform::kScreenHeight * scale;
  image.pixels.resize(static_cast<std::size_t>(image.width * image.height));
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Integer division repeats source pixels: at scale 2, x 4 and 5 both read column 2.
      image.pixels[static_cast<std::size_t>(y * image.width + x)] =
          picture[static_cast<std::size_t>((y / scale) * platform::kScreenWidth + x / scale)];
    }
  }
  return WritePng(path, image);
}
