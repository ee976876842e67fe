// The line editor of the menu's text fields: one short text typed cell by
// cell inside a value field, with a box around the cell being edited.
//
// Enter or the left button accepts the text, Esc or the right button
// cancels it; the pointer position plays no part.  The editor knows nothing
// of numbers or file names: the caller decides what the text means.
#pragma once

#include <span>

namespace torvex {

// Draws the cursor box around the character cell whose top-left corner is
// (x, y) in color: a rectangle one pixel outside the cell on the left, top
// and bottom, 9 pixels wide and 10 high.  Moves the current position to
// (x, y); the drawing color is the same afterwards.
void drawCellBox(int x, int y, int color);

// Shows the cursor box of the cell at (x, y) in onColor and waits, once both
// mouse buttons are up, for a key or a button.  Returns the key's code (its
// character code, or its scan code for an extended key, both signed 8-bit,
// with extendedKey telling which); for a key the box is erased in offColor
// first.  The right button gives 27 and the left button 13, both leaving the
// box drawn; the right button is tested first.
int waitKeyInBox(int x, int y, int onColor, int offColor);

// Reads a text of at most maxLen characters (maxLen at most 254) into text,
// which must hold maxLen + 1 characters, starting empty in overwrite mode
// with the cursor at cell 0; cell k starts at x + 2 + 8k on line y.
// Returns 13 when the text was accepted, possibly empty, and 27 when it was
// cancelled, which leaves the empty text.  The drawing color is the same
// afterwards.
int editLine(int x, int y, int textColor, int backColor, int maxLen, std::span<char> text);

}  // namespace torvex
