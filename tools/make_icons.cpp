// Makes the program's icon from its own drawing: the black knight on its
// light square (g1), drawn through the graphics layer into the in-memory
// picture, the same pixels the board shows.
//
//   satranc-make-icons DIR
//
// writes DIR/hicolor/<N>x<N>/apps/satranc.png for N = 16, 32, 48, 64, 128,
// 256 and DIR/hicolor/scalable/apps/satranc.svg. The icon is a 48x48 tile
// of the square, centred on the knight. Every size shows whole pixels, so
// it stays sharp: from 48 up, each pixel of the tile is a block of N / 48
// (whole) pixels, centred on a transparent margin; below 48 the tile is
// reduced to 16x16, each pixel taking the colour most of its 3x3 pixels
// have, and shown in blocks of N / 16. The SVG is the tile as squares with
// crisp edges.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "draw/board_drawing.h"
#include "draw/glyphs.h"
#include "game/board.h"
#include "platform/console/console.h"
#include "platform/display/display.h"
#include "platform/display/memory_display.h"
#include "platform/display/picture.h"
#include "platform/graphics/graphics.h"
#include "platform/layers.h"
#include "png_writer.h"

namespace {

constexpr int kTile = 48;
constexpr int kReduced = 16;
constexpr int kReduction = kTile / kReduced;

IndexedImage Blank(int size) {
  return {size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size),
                                                IndexedImage::kTransparent)};
}

std::uint8_t& At(IndexedImage& image, int x, int y) {
  return image.pixels[static_cast<std::size_t>(y * image.width + x)];
}
std::uint8_t At(const IndexedImage& image, int x, int y) {
  return image.pixels[static_cast<std::size_t>(y * image.width + x)];
}

// The board with the knight on g1, and the tile around the knight.
IndexedImage DrawTile() {
  platform::MemoryDisplay display;
  platform::OpenGraphicsInMemory(display);
  DrawBoard();
  DrawBlackKnight(ColumnX[7], RowY[1]);
  // The glyph lies within x-17..x+17, y+6..y+45 of its anchor.
  const int left = ColumnX[7] - kTile / 2;
  const int top = RowY[1] + 1;
  IndexedImage tile = Blank(kTile);
  for (int y = 0; y < kTile; ++y) {
    for (int x = 0; x < kTile; ++x) {
      At(tile, x, y) = platform::Screen()[static_cast<std::size_t>((top + y) * platform::kScreenWidth +
                                                                     left + x)];
    }
  }
  CloseGraph();
  return tile;
}

IndexedImage Reduce(const IndexedImage& tile) {
  IndexedImage reduced = Blank(kReduced);
  for (int y = 0; y < kReduced; ++y) {
    for (int x = 0; x < kReduced; ++x) {
      int votes[17] = {};
      for (int dy = 0; dy < kReduction; ++dy) {
        for (int dx = 0; dx < kReduction; ++dx) {
          ++votes[At(tile, x * kReduction + dx, y * kReduction + dy)];
        }
      }
      int best = 0;
      for (int c = 1; c < 17; ++c) {
        if (votes[c] > votes[best]) best = c;
      }
      At(reduced, x, y) = static_cast<std::uint8_t>(best);
    }
  }
  return reduced;
}

// `base` in blocks of `scale` pixels, centred in a transparent square.
IndexedImage Enlarge(const IndexedImage& base, int scale, int size) {
  IndexedImage icon = Blank(size);
  const int margin = (size - base.width * scale) / 2;
  for (int y = 0; y < base.height * scale; ++y) {
    for (int x = 0; x < base.width * scale; ++x) {
      At(icon, margin + x, margin + y) = At(base, x / scale, y / scale);
    }
  }
  return icon;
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
  for (std::size_t at = path.find('/', 1); ; at = path.find('/', at + 1)) {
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
  if (argc != 2) {
    std::fputs("usage: satranc-make-icons DIR\n", stderr);
    return 2;
  }
  const std::string root = std::string(argv[1]) + "/hicolor/";
  const IndexedImage tile = DrawTile();
  const IndexedImage reduced = Reduce(tile);
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    const std::string dir = root + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    const IndexedImage icon =
        size >= kTile ? Enlarge(tile, size / kTile, size) : Enlarge(reduced, size / kReduced, size);
    if (!MakeDirectories(dir) || !WritePng(dir + "/satranc.png", icon)) return 1;
  }
  const std::string dir = root + "scalable/apps";
  if (!MakeDirectories(dir)) return 1;
  std::ofstream svg(dir + "/satranc.svg", std::ios::binary);
  svg << Svg(tile);
  return svg ? 0 : 1;
}
