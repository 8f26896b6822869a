// Draw and game include each other.
#pragma once
#include "game/board.h"
