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
// Input is handed to the program when it polls; four polls in a row
// without drawing tell the platform that the program waits for the user, and
// the test device hands over its next step then.  So a program that reacts
// to input reacts on screen within three polls: a wait loop makes at most
// three input calls a pass (the motion read of trackBall, platform::kbhit,
// endIfRequested), looks at endIfRequested last, and takes the ball off
// before any further reading once a key or a button has decided.  A wait for
// a press tests mouseState.buttons, which every poll keeps up to date with
// presses; a wait for a release must use waitButtonsUp (readButtons), since
// releases are handed over only there.
#pragma once

namespace torvex {

// Ends the program as Quit with YES does when the user asked for the end.
void endIfRequested();

// Waits until both mouse buttons are up, reading them afresh on each pass.
void waitButtonsUp();

// The end of Quit with YES: removes the mouse handler, closes every open
// file, leaves graphics, writes the closing line
// "Thanks for using TORVEX! (<notice>)" and ends with status 0.
[[noreturn]] void leaveProgram();

}  // namespace torvex
