// The color picker of OuterColor, MiddleColor and InnerColor: the 126 color
// names, 13 to a page, in a list beside the menu column.
#pragma once

#include "menu/menu_items.h"

namespace torvex {

// Opens on the first page whatever the current color.  "PGUP" and "PGDN"
// (or the PgUp and PgDn keys) turn pages; a click, Enter or Space on a name
// sets the item's color, Esc or the right button leaves it.  The screen
// under the list is given back when it closes.
void pickColor(MenuItem item);

}  // namespace torvex
