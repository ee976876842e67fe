// Short texts in one color, placed by their top-left corner in the default
// 8x8 font.  Each routine leaves the drawing color as it found it.
#pragma once

#include <string_view>

namespace torvex {

void drawText(int x, int y, int color, std::string_view text);

// "%d" of a 16-bit value.
void drawInt(int x, int y, int color, int value);

// "%.2lf" of the value; a text that would not fit the 80-character
// formatting buffer is cut at its end, never written past it.
void drawReal(int x, int y, int color, double value);

}  // namespace torvex
