// The program's icon: the black knight on a light square, the square
// filling the whole canvas. Small sizes have a drawing of their own, made
// for their pixels (16, 24 and 32), so that the knight reads as a knight
// there; from 48 up it is the knight the board draws. Every other size is
// the nearest smaller drawing, scaled nearest-neighbour to fill the
// canvas. The window gives it to the desktop on X11, and the icon tool
// writes it for the desktop files and the Windows exe.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct IconImage {
  int size = 0;                      // width and height
  std::vector<std::uint8_t> pixels;  // palette indices (kPalette), row by row
};

IconImage ProgramIcon(int size);

}  // namespace platform
