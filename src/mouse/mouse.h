// The program's contact with the mouse driver.
//
// The driver calls mouseEventHandler on every event; the handler only stores
// four words in mouseState.  The platform hands mouse events to the handler
// inside its input calls (the motion read, the key test, the end test, the
// button poll), so the handler never runs in the middle of a drawing.
// Presses arrive at any of those calls; a release only at a button poll
// after one that saw the button down, so that a quick click is still seen
// as a press.  Hence a wait for a press may test mouseState.buttons, while
// a wait for a release must go through readButtons().
#pragma once

#include <cstdint>

namespace torvex {

// Condition bits of events, the same as the driver's call mask.
constexpr std::uint16_t eventMoved = 1;
constexpr std::uint16_t eventLeftPressed = 2;
constexpr std::uint16_t eventLeftReleased = 4;
constexpr std::uint16_t eventRightPressed = 8;
constexpr std::uint16_t eventRightReleased = 16;
constexpr std::uint16_t allMouseEvents = 31;

// Button bits of buttons (the middle button, bit 2, is stored and unused).
constexpr std::uint16_t leftButton = 1;
constexpr std::uint16_t rightButton = 2;
constexpr std::uint16_t bothButtons = leftButton | rightButton;

struct MouseState {
    std::uint16_t events = 0;   // conditions of the latest event; readers clear it themselves
    std::uint16_t buttons = 0;  // button state reported with the latest event
    std::int16_t x = 0;         // pointer position reported with the latest event
    std::int16_t y = 0;
};
extern MouseState mouseState;

// Relative motion since the previous reading, one count per pixel.
struct MotionCounts {
    std::int16_t dx = 0;  // positive to the right
    std::int16_t dy = 0;  // positive downwards
};

// Resets the driver; when one answers, installs the handler for all five
// conditions (and removing it as one of fatal's clean-up steps) and returns
// true, else returns false and installs nothing.
bool initMouse();

// Called by the driver only.
void mouseEventHandler(std::uint16_t conditions, std::uint16_t buttons, std::int16_t x,
                       std::int16_t y);

// Reads and resets the driver's motion counters.
MotionCounts readMotionCounters();

// Tells the driver where the program's own cursor stands, so that a
// pointer that reports where it points moves the cursor from there.
void setMousePosition(int x, int y);

// Uninstalls the handler; does nothing when none is installed.
void removeMouseHandler();

// The button state read afresh: lets the driver report what happened since
// the last look, releases included, then returns buttons.  Every wait for
// released buttons tests them through this.
std::uint16_t readButtons();

}  // namespace torvex
