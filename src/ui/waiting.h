// What every wait of the menu has in common: the request to end, and the
// wait for released mouse buttons.
//
// The request to end (the window closed, SIGINT, SIGTERM) ends the program
// exactly as Quit with YES does.  Every wait loop of the menu, its commands,
// the pickers, the information screens and the line editor calls
// endIfRequested() on every pass that found nothing to do, and
// waitButtonsUp() does so itself.
//
// The generator must not call either: during a run the request is a stop
// request (platform::endRequested() tested at its checkpoints beside the key
// and the buttons), so the frame being written is completed; the Run command
// then returns through endCommand, which ends the program.
//
// Input is handed to the program when it polls; platform::waitingAfterPolls
// polls in a row without drawing tell the platform that the program waits
// for the user (the window then sleeps, the test device hands over its next
// step).  A wait loop makes a few input calls a pass (the motion read of
// trackBall, platform::kbhit, endIfRequested, and in the pickers two button
// reads after a press that chose nothing) and takes the ball off once a key
// or a button has decided, so its reaction starts drawing well within that
// count.  A wait for a press tests mouseState.buttons, which
// every poll keeps up to date with presses; a wait for a release must use
// waitButtonsUp (readButtons), since releases are handed over only there.
#pragma once

#include "mouse/ball.h"

namespace torvex {

// Ends the program as Quit with YES does when the user asked for the end.
void endIfRequested();

// Waits until both mouse buttons are up, reading them afresh on each pass.
void waitButtonsUp();

// Waits, moving the ball, for a key or a mouse button, then for the buttons
// to come up.  Only the key that ended the wait is used up; an extended key
// is one key word, so it goes whole.
void waitForKeyOrClick(const BallCursor& ball);

// The end of Quit with YES: removes the mouse handler, closes every open
// file, leaves graphics, writes the closing line
// "Thanks for using TORVEX! (<notice>)" and ends with status 0.
[[noreturn]] void leaveProgram();

}  // namespace torvex
