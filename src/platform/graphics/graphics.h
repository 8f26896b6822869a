// The classic graphics interface in the VGA 640x480, 16-colour mode, as
// far as the program uses it. Everything draws into the platform's one
// picture (picture.h); coordinates and colours are 16-bit integers as they
// were.
#pragma once

#include <cstdint>
#include <string_view>

// Driver and mode numbers as the classic interface numbers them.
constexpr std::int16_t kDetect = 0;
constexpr std::int16_t kVga = 9;
constexpr std::int16_t kVgaHi = 2;  // 640x480, 16 colours
constexpr std::int16_t kGrNotDetected = -2;

constexpr std::int16_t kSolidFill = 1;

void DetectGraph(std::int16_t& driver, std::int16_t& mode);
void InitGraph(std::int16_t& driver, std::int16_t& mode, std::string_view path);
void CloseGraph();

void SetColor(std::int16_t colour);
void SetFillStyle(std::int16_t pattern, std::int16_t colour);
void Bar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void Rectangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void Sector(std::int16_t x, std::int16_t y, std::int16_t start_angle, std::int16_t end_angle,
            std::int16_t x_radius, std::int16_t y_radius);
void PieSlice(std::int16_t x, std::int16_t y, std::int16_t start_angle, std::int16_t end_angle,
              std::int16_t radius);
// `text` is code page 857 bytes.
void OutTextXY(std::int16_t x, std::int16_t y, std::string_view text);
std::uint16_t GetPixel(std::int16_t x, std::int16_t y);
void PutPixel(std::int16_t x, std::int16_t y, std::int16_t colour);

namespace platform {

// What the graphics layer keeps between calls; a process starts with
// Graphics = {}, graphics not open. Opening sets the defaults below.
struct GraphicsState {
  bool open = false;
  std::uint8_t colour = 15;
  std::uint8_t fill_colour = 15;
  std::int16_t fill_pattern = kSolidFill;
  std::uint8_t background = 0;
};
extern GraphicsState Graphics;

bool GraphicsOpen();

}  // namespace platform
