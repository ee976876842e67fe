// The values the menu column shows beside the item labels.
#pragma once

#include "menu/menu_items.h"

namespace torvex {

// Writes the current value of an item from Sides to Filename in its value
// field, in blue at valueLeft + 10 on the item's text line: the number
// ("%d", or "%.2lf" for the radii), the color name, the axis or format word,
// or the file name.  Draws only the text, not the field behind it.
void drawItemValue(MenuItem item);

}  // namespace torvex
