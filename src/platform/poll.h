// Shared by the input modules of the platform; not for the program.
#pragma once

namespace platform {

// Input arrived: the program is not taken to be waiting until it has
// polled idly again.
void noteActivity();

// Every input poll starts with this: update the idle count, pump the front
// end, hand queued mouse events to the handler.
void pollInput();

// Parts of resetInput.
void resetKeyboard();
void resetMouseDriver();
void resetEndRequest();

// Hands queued mouse events to the handler, holding back a release the
// program has not yet seen pressed.
void deliverMouseEvents();

}  // namespace platform
