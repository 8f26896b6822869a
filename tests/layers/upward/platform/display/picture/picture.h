// A display header that reaches up into the graphics.
#pragma once
#include "platform/graphics/raster.h"
