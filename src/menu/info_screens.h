// The information screens: the About page and the three help pages, drawn
// over the preview interior, which is given back as it was when they close.
#pragma once

#include "menu/menu_items.h"

namespace torvex {

// Item 13: one page saying what the program is; any button or key closes
// it, and the key is used up.
void showAbout(MenuItem item);

// F1: the help for the items from Sides to Run on three pages.  Esc or the
// right button goes back to the menu; any other key or the left button shows
// the next page, and closes after the last one.
void showHelp();

}  // namespace torvex
