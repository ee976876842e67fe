// What every wait of the menu has in common: the request to end, and the
// wait for released mouse buttons.
//
// The request to end (the window closed, SIGINT, SIGTERM) ends the program
// exactly as Quit with YES does.  Every wait loop of the menu, its commands,
// the pickers, the information screens and the line editor calls
// endIfRequested() once on every pass, and waitButtonsUp() does so itself.
//
// The generator must not call either: during a run the request is a stop
// request (platform::endRequested() tested at its checkpoints beside the key
// and the buttons), so the frame being written is completed; the Run command
// then returns through endCommand, whose release wait ends the program.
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
