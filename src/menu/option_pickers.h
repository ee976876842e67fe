// The pickers of the two option items: a small list for Rotation, two
// buttons in the value field for Output.
#pragma once

#include "menu/menu_items.h"

namespace torvex {

// Item 9: the four axis words drop down beside the menu column.  A click,
// Enter or Space on a word, or its letter (N, X, Y, Z in either case)
// chooses it; Esc or the right button leaves the axis.  The screen under the
// list is given back when it closes.
void pickRotation(MenuItem item);

// Item 10: "POV" and "VIVID" buttons; any key but the arrows and Esc, or a
// click, picks the button under the ball.
void pickOutput(MenuItem item);

}  // namespace torvex
