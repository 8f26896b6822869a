// A drawing header that reaches up into the game.
#pragma once
#include "game/board.h"
