// Square notation: the two characters typed into a box, read into the pixel
// coordinates of the move being entered. A letter a..h sets the x, a digit
// 1..8 the y; a coordinate no character sets keeps its value.
#pragma once

#include "vocabulary/field_text.h"

// ParseSquare, source variant (FromX, FromY) and destination variant (ToX, ToY).
void ParseSquareFrom(const FieldText& text);
void ParseSquareTo(const FieldText& text);
