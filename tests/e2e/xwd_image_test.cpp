// The screenshot reader on dumps built by hand from the format's layout:
// a big-endian header, the window name, the colour entries, then rows of
// pixels in the byte order the header names, padded to bytes_per_line.
#include "e2e/xwd_image.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

namespace e2e {
namespace {

void Put32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
}

struct DumpCase {
  const char* name;
  std::uint32_t bits_per_pixel;
  bool msb_first;
};

// Test names and failure messages show the case by its name.
void PrintTo(const DumpCase& c, std::ostream* os) { *os << c.name; }

// A 3x2 dump of the colours below, rows padded to 16 bytes, two colour
// entries and the name "xwdump".
std::string MakeDump(const DumpCase& c) {
  const std::uint32_t colours[2][3] = {{0xFF0000, 0x00AA00, 0x0000FF}, {0x123456, 0xFFFFFF, 0}};
  const std::string name = "xwdump";
  const std::uint32_t stride = 16;
  std::string out;
  const std::uint32_t order = c.msb_first ? 1u : 0u;  // 0 LSBFirst, 1 MSBFirst
  // clang-format off
  const std::uint32_t header[25] = {
      100 + static_cast<std::uint32_t>(name.size()) + 1,  // header_size
      7, 2, 24,                        // file_version, ZPixmap, depth
      3, 2, 0,                         // width, height, xoffset
      order, 32, order, 32,            // byte_order, bitmap_unit, bit_order, bitmap_pad
      c.bits_per_pixel, stride, 4,     // bits_per_pixel, bytes_per_line, TrueColor
      0xFF0000, 0x00FF00, 0x0000FF,    // red, green, blue masks
      8, 256, 2,                       // bits_per_rgb, colormap_entries, ncolors
      3, 2, 0, 0, 0};                  // window width, height, x, y, border
  // clang-format on
  for (const std::uint32_t v : header) Put32(out, v);
  out += name;
  out.push_back('\0');
  out.append(2 * 12, '\x7f');  // colour entries, not used for TrueColor
  const std::uint32_t bytes = c.bits_per_pixel / 8;
  for (const auto& row : colours) {
    std::string line;
    for (const std::uint32_t p : row) {
      for (std::uint32_t i = 0; i < bytes; ++i) {
        const std::uint32_t shift = c.msb_first ? (bytes - 1 - i) * 8 : i * 8;
        line.push_back(static_cast<char>((p >> shift) & 0xFF));
      }
    }
    line.resize(stride, '\x55');  // padding
    out += line;
  }
  return out;
}

class XwdDecodeTest : public ::testing::TestWithParam<DumpCase> {};

TEST_P(XwdDecodeTest, ReadsEveryPixelInItsPlace) {
  const RgbImage image = DecodeXwd(MakeDump(GetParam()));
  ASSERT_EQ(image.width, 3);
  ASSERT_EQ(image.height, 2);
  EXPECT_EQ(image.At(0, 0), 0xFF0000u);
  EXPECT_EQ(image.At(1, 0), 0x00AA00u);
  EXPECT_EQ(image.At(2, 0), 0x0000FFu);
  EXPECT_EQ(image.At(0, 1), 0x123456u);
  EXPECT_EQ(image.At(1, 1), 0xFFFFFFu);
  EXPECT_EQ(image.At(2, 1), 0x000000u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, XwdDecodeTest,
                         ::testing::Values(DumpCase{"Bits32LsbFirst", 32, false},
                                           DumpCase{"Bits32MsbFirst", 32, true},
                                           DumpCase{"Bits24LsbFirst", 24, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(XwdRefusalTest, ADumpCutShortOrOfAnotherKind) {
  const std::string dump = MakeDump({"", 32, false});
  EXPECT_THROW(DecodeXwd(dump.substr(0, dump.size() - 1)), std::runtime_error);
  EXPECT_THROW(DecodeXwd(dump.substr(0, 60)), std::runtime_error);
  std::string xy_pixmap = dump;
  xy_pixmap[11] = 1;  // pixmap_format XYPixmap
  EXPECT_THROW(DecodeXwd(xy_pixmap), std::runtime_error);
}

}  // namespace
}  // namespace e2e
