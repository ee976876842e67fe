// The Run item: TEST previews the spiral over and over until the user
// stops it; MAKE runs it once and writes the scene files.
#pragma once

namespace torvex {

// Item 12.  Asks for TEST or MAKE with two buttons in the item's value
// field (Esc or the right button cancels), shows the prompt on both pages,
// hands over to the generator and puts the bottom bar, the title bar and
// the menu column back when it returns, with the ball where Run was
// picked.  The key that stopped the run is still waiting for the menu.
void runCommand();

}  // namespace torvex
