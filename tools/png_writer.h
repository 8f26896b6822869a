#pragma once

#include <string>

#include "platform/picture.h"

// Writes the picture in the standard palette, each pixel as a scale x scale
// block. False (with a message on stderr) when the file cannot be written.
bool WritePng(const std::string& path, const platform::Picture& picture, int scale);
