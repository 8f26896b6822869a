// Writes the program's icon (platform/display/icon/program_icon.h) for the
// desktop and for Windows:
//
//   satranc-make-icons DIR ICO
//
// writes DIR/hicolor/<N>x<N>/apps/satranc.png for N = 16, 24, 32, 48, 64,
// 128, 256, DIR/hicolor/scalable/apps/satranc.svg (the 48-pixel drawing
// as squares with crisp edges, so it stays sharp at any size), and the
// Windows icon file ICO with 16, 20, 24, 32, 40, 48, 64, 96, 128 and 256:
// the sizes Windows shows at 100 % to 200 % scaling.
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "ico_writer.h"
#include "platform/display/picture/picture.h"
#include "platform/display/icon/program_icon.h"
#include "png_writer.h"

namespace {

IndexedImage Icon(int size) {
  platform::IconImage icon = platform::ProgramIcon(size);
  return {size, size, std::move(icon.pixels)};
}

std::uint8_t At(const IndexedImage& image, int x, int y) {
  return image.pixels[static_cast<std::size_t>(y * image.width + x)];
}

std::string Svg(const IndexedImage& tile) {
  std::ostringstream svg;
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << tile.width << "\" height=\""
      << tile.height << "\" viewBox=\"0 0 " << tile.width << ' ' << tile.height
      << "\" shape-rendering=\"crispEdges\">\n";
  // One rectangle for each run of a colour along a row.
  for (int y = 0; y < tile.height; ++y) {
    for (int x = 0; x < tile.width;) {
      const std::uint8_t colour = At(tile, x, y);
      int end = x + 1;
      while (end < tile.width && At(tile, end, y) == colour) ++end;
      const platform::Rgb rgb = platform::kPalette[colour];
      char fill[8];
      std::snprintf(fill, sizeof fill, "#%02x%02x%02x", rgb.r, rgb.g, rgb.b);
      svg << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x
          << "\" height=\"1\" fill=\"" << fill << "\"/>\n";
      x = end;
    }
  }
  svg << "</svg>\n";
  return svg.str();
}

bool MakeDirectories(const std::string& path) {
  for (std::size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
    const std::string part = path.substr(0, at);
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
      std::perror(part.c_str());
      return false;
    }
    if (at == std::string::npos) return true;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: satranc-make-icons DIR ICO\n", stderr);
    return 2;
  }
  const std::string root = std::string(argv[1]) + "/hicolor/";
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    const std::string dir = root + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    if (!MakeDirectories(dir) || !WritePng(dir + "/satranc.png", Icon(size))) return 1;
  }
  const std::string dir = root + "scalable/apps";
  if (!MakeDirectories(dir)) return 1;
  std::ofstream svg(dir + "/satranc.svg", std::ios::binary);
  svg << Svg(Icon(48));
  if (!svg) return 1;
  std::vector<IndexedImage> windows;
  for (const int size : {16, 20, 24, 32, 40, 48, 64, 96, 128, 256}) windows.push_back(Icon(size));
  return WriteIco(argv[2], windows) ? 0 : 1;
}
