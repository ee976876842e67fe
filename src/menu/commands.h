// The operations the menu loop and every command share.
#pragma once

#include <optional>

#include "menu/menu_items.h"
#include "mouse/ball.h"

namespace torvex {

// The common end of every command and of a pick that hit nothing: waits for
// both buttons up, confines the ball to the menu column and shows it at
// (pickX, pickY).  A press therefore never starts two commands.  Then ends
// the program if the user asked for the end meanwhile.
void endCommand();

// Up, Down, Left and Right (scan codes 72, 80, 75, 77) move the ball 5
// pixels, kept inside its rectangle; any other code does nothing.
void moveBallByKey(int scanCode, BallCursor& ball);

// The item under the ball, after bringing the ball up to date with the
// mouse; nothing on the one-pixel rows between items.  Stores the ball
// position in pickX, pickY.
std::optional<MenuItem> itemUnderBall();

// The Quit item: NO and YES buttons; YES ends the program with status 0.
void quitCommand();

}  // namespace torvex
