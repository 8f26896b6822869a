// The graphics layer: the classic interface's state over the platform's
// one picture.
#include "platform/graphics/graphics.h"

#include <cstdio>

#include "platform/display/registry/current_display.h"
#include "platform/display/seam/display.h"
#include "platform/display/picture/picture.h"
#include "platform/graphics/raster.h"
#include "platform/process/halt.h"
#include "platform/process/text_screen.h"
#include "platform/text/fonts.h"

namespace {

platform::GraphicsState& state = platform::Graphics;

std::uint8_t ColourIndex(std::int16_t colour) { return static_cast<std::uint8_t>(colour & 15); }

// Every drawing operation, used while graphics are closed, ends the
// program as it always did: a message on the text screen, exit code 1.
void RequireOpen() {
  if (state.open) return;
  platform::WriteText("BGI Error: Graphics not initialized (use InitGraph)\n");
  platform::Halt(1);
}

void Changed() { platform::MarkScreenChanged(); }

}  // namespace

namespace platform {

GraphicsState Graphics;

bool GraphicsOpen() { return state.open; }

}  // namespace platform

void DetectGraph(std::int16_t& driver, std::int16_t& mode) {
  if (platform::CurrentDisplay().Detect()) {
    driver = kVga;
    mode = kVgaHi;
  } else {
    driver = kGrNotDetected;
    mode = 0;
  }
}

// The driver for the one mode there is is built in: the path names a
// directory to look for a driver file in, and nothing is looked up on
// disk.
void InitGraph(std::int16_t& driver, std::int16_t& mode, std::string_view /*path*/) {
  if (driver == kDetect) DetectGraph(driver, mode);
  if (driver != kVga || mode != kVgaHi) {
    // A display that is not there has said why (Display::Detect).
    if (driver != kGrNotDetected) {
      std::fputs("satranc: only the VGA 640x480 16-colour mode is supported\n", stderr);
    }
    driver = kGrNotDetected;
    return;
  }
  if (!platform::CurrentDisplay().Open()) {
    driver = kGrNotDetected;
    return;
  }
  state = {};
  state.open = true;
  platform::Screen().fill(0);
  Changed();
}

void CloseGraph() {
  if (!state.open) return;
  platform::CurrentDisplay().Close();
  state.open = false;
}

void SetColor(std::int16_t colour) {
  RequireOpen();
  state.colour = ColourIndex(colour);
}

void SetFillStyle(std::int16_t pattern, std::int16_t colour) {
  RequireOpen();
  if (pattern < 0 || pattern > 11) return;  // not a fill pattern: no change
  state.fill_pattern = pattern;
  state.fill_colour = ColourIndex(colour);
}

namespace {

// The program fills only solidly. The empty pattern fills in the
// background colour; the hatched ones are drawn solid.
std::uint8_t FillColour() { return state.fill_pattern == 0 ? state.background : state.fill_colour; }

}  // namespace

void Bar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  RequireOpen();
  platform::FillRect(platform::Screen(), x1, y1, x2, y2, FillColour());
  Changed();
}

void Rectangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  RequireOpen();
  auto& picture = platform::Screen();
  platform::DrawLine(picture, x1, y1, x2, y1, state.colour);
  platform::DrawLine(picture, x2, y1, x2, y2, state.colour);
  platform::DrawLine(picture, x2, y2, x1, y2, state.colour);
  platform::DrawLine(picture, x1, y2, x1, y1, state.colour);
  Changed();
}

void Sector(std::int16_t x, std::int16_t y, std::int16_t start_angle, std::int16_t end_angle,
            std::int16_t x_radius, std::int16_t y_radius) {
  RequireOpen();
  platform::DrawSector(platform::Screen(), x, y, start_angle, end_angle, x_radius, y_radius,
                       FillColour(), state.colour);
  Changed();
}

// The vertical radius comes from the mode's aspect value; in 640x480 it is
// 10000, square pixels, so it equals the radius.
void PieSlice(std::int16_t x, std::int16_t y, std::int16_t start_angle, std::int16_t end_angle,
              std::int16_t radius) {
  constexpr long kAspect = 10000;
  Sector(x, y, start_angle, end_angle, radius,
         static_cast<std::int16_t>(static_cast<long>(radius) * kAspect / 10000));
}

void OutTextXY(std::int16_t x, std::int16_t y, std::string_view text) {
  RequireOpen();
  auto& picture = platform::Screen();
  int left = x;
  for (const char ch : text) {
    const std::uint8_t* glyph = platform::Font8x8Glyph(static_cast<std::uint8_t>(ch));
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        if (glyph[row] & (0x80 >> column)) {
          platform::PlotPixel(picture, left + column, y + row, state.colour);
        }
      }
    }
    left += 8;
  }
  Changed();
}

std::uint16_t GetPixel(std::int16_t x, std::int16_t y) {
  RequireOpen();
  if (x < 0 || y < 0 || x >= platform::kScreenWidth || y >= platform::kScreenHeight) return 0;
  return platform::Screen()[static_cast<std::size_t>(y * platform::kScreenWidth + x)];
}

void PutPixel(std::int16_t x, std::int16_t y, std::int16_t colour) {
  RequireOpen();
  platform::PlotPixel(platform::Screen(), x, y, ColourIndex(colour));
  Changed();
}
