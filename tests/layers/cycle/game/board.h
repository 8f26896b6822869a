#pragma once
#include "draw/glyphs.h"
