// The menu's shared state, kept for the whole run and used by its commands.
#pragma once

#include <cstdint>
#include <memory>

#include "base/allocation.h"
#include "mouse/ball.h"
#include "spiral/params.h"

namespace torvex {

// The one parameter set the menu edits and its runs read.
extern SpiralParams spiralParams;

// The text buffer lent to every field edit; allocated once at start-up.
extern std::unique_ptr<TextBuffer> editBuffer;

// Half the text widths of "PGUP" and "PGDN", for the color picker's marks.
extern std::int16_t pgUpHalfWidth;
extern std::int16_t pgDnHalfWidth;

// What initMouse answered at start-up.
extern bool mousePresent;

// The menu's ball: radius 5, a yellow ring around a red disc.  Every command
// changes its confining rectangle and hands it to the ball operations.
extern BallCursor menuBall;

// The ball position at the last pick (itemUnderBall); every command puts the
// ball back there.  Both start as the ball's first position, (15, 24).
extern int pickX;
extern int pickY;

// The menu column, where the ball stays while the menu waits:
// (0, 19) to (262, 302).
void confineBallToMenuColumn();

// Confines the ball to the menu column again and shows it at (pickX, pickY).
void putBallBack();

}  // namespace torvex
