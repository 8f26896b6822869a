// The Windows icon file: one image for each size, from which Windows picks
// the one nearest to what it shows (16 and 20 in title bars, 32, 40 and 48
// in the task bar, up to 256 in Explorer).
#pragma once

#include <string>
#include <vector>

#include "png_writer.h"

// Writes square images, each at most 256 pixels, smallest first. Below
// 256 each is a bitmap of 4 bits a pixel in the standard palette, with its
// mask, which every Windows reads; 256 is stored as PNG, as Windows takes
// it there. False (with a message
// on stderr) when the file cannot be written.
bool WriteIco(const std::string& path, const std::vector<IndexedImage>& images);
