// The PC mouse driver as the program sees it: reset with presence, relative
// motion counters and an event handler installed with a call mask.
#pragma once

#include <cstdint>

namespace platform {

// Condition bits passed to the event handler; the values have to match the
// call mask of the PC driver's function 12.
enum MouseCondition : std::uint16_t {
    mouseMoved = 1,
    leftPressed = 2,
    leftReleased = 4,
    rightPressed = 8,
    rightReleased = 16,
};

// Button bits of the button state.
enum MouseButtonBit : std::uint16_t { leftButtonBit = 1, rightButtonBit = 2, middleButtonBit = 4 };

using MouseEventHandler = void (*)(std::uint16_t conditions, std::uint16_t buttons, std::int16_t x,
                                   std::int16_t y);

struct MouseMotion {
    std::int16_t dx = 0;  // positive to the right
    std::int16_t dy = 0;  // positive downwards
};

// Function 0: resets the driver; returns -1 when a mouse is present, 0 when not.
int mouseReset();
// Function 11: motion since the last reading, one count per picture pixel;
// reading sets the counters back to zero.
MouseMotion mouseReadMotion();
// Function 4: puts the driver's pointer at (x, y) of the screen, pulled
// inside it; the motion counters stay.  A program that draws its own
// cursor tells the driver where it stands, so a pointing device that
// reports where it points (feedMousePosition) moves the cursor there.
void mouseSetPosition(int x, int y);
// Function 12: installs the handler for the conditions in callMask; a mask of
// 0 (or a null handler) removes it.
void mouseSetHandler(std::uint16_t callMask, MouseEventHandler handler);

// Brings the button state up to date: delivers pending mouse input to the
// handler and records that the program has looked at the buttons.  The
// release of a button is handed to the handler only by a later
// mousePollButtons call than the one that first returned with the button
// down, so a press and its release arriving together are still seen as a
// press.  Read the handler's button state right after calling this.
void mousePollButtons();

}  // namespace platform
