/*
 * Connects the program to the mouse driver: once initMouse has installed the handler, the driver's
 * events land in mouseState, which the rest of the program reads.
 */
#include "mouse/mouse.h"

#include "base/fatal.h"
#include "platform/mouse_driver.h"

namespace torvex {

MouseState mouseState;

namespace {

bool handlerInstalled = false;

}  // namespace

bool initMouse() {
    if (platform::mouseReset() == 0) {
        return false;
    }
    platform::mouseSetHandler(allMouseEvents, mouseEventHandler);
    handlerInstalled = true;
    fatalCleanup.removeMouseHandler = removeMouseHandler;
    return true;
}

void mouseEventHandler(std::uint16_t conditions, std::uint16_t buttons, std::int16_t x,
                       std::int16_t y) {
    // Replaced, not combined: a plain move after an unread press leaves only eventMoved here.
    mouseState.events = conditions;
    mouseState.buttons = buttons;
    mouseState.x = x;
    mouseState.y = y;
}

MotionCounts readMotionCounters() {
    const platform::MouseMotion motion = platform::mouseReadMotion();
    return {motion.dx, motion.dy};
}

void setMousePosition(int x, int y) {
    platform::mouseSetPosition(x, y);
}

void removeMouseHandler() {
    if (handlerInstalled) {
        // A call mask of 0 is how the driver is told to call nobody.
        platform::mouseSetHandler(0, nullptr);
        handlerInstalled = false;
    }
}

std::uint16_t readButtons() {
    // The handler runs inside this call and refreshes mouseState, so buttons must be read after
    // it.
    platform::mousePollButtons();
    return mouseState.buttons;
}

}  // namespace torvex
