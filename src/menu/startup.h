// Start-up and the menu loop.
#pragma once

#include <optional>

#include "spiral/params.h"

namespace torvex {

// Brings up the text buffer, graphics, the color table, the default
// parameters and the mouse, draws the menu on both pages and shows the ball.
// Given settings (from the command line) replace the defaults before the
// menu is drawn.
void startUp(const std::optional<SpiralParams>& settings = std::nullopt);

// Flips pages and draws the whole menu with the current values on the new
// drawing page.
void drawMenuPage();

// The menu's idle state: the ball follows the mouse and the arrow keys; Esc
// or the right button opens Quit, F1 opens Help, and the left button, Enter
// or Space run the item under the ball.  Never returns.
[[noreturn]] void menuLoop();

}  // namespace torvex
