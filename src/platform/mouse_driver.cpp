#include "platform/mouse_driver.h"

#include <algorithm>
#include <deque>

#include "platform/front_end.h"
#include "platform/graphics.h"
#include "platform/poll.h"

namespace platform {
namespace {

struct MouseEvent {
    std::uint16_t conditions = 0;
    std::uint16_t button = 0;  // the button bit a press or release is about
};

struct MouseDriver {
    bool present = true;
    MouseEventHandler handler = nullptr;
    std::uint16_t callMask = 0;
    // The driver's own pointer, in screen pixels; the reset puts it in the
    // middle of the screen.
    int x = screenWidth / 2;
    int y = screenHeight / 2;
    int motionX = 0;  // counts since the last reading
    int motionY = 0;
    std::uint16_t heldButtons = 0;       // as the device reports them
    std::uint16_t deliveredButtons = 0;  // as last handed to the handler
    // Buttons the program has looked at, through mousePollButtons, while the
    // handler had them down.  Only those may be released.
    std::uint16_t seenDown = 0;
    bool readingButtons = false;  // inside mousePollButtons
    std::deque<MouseEvent> queue;
};

MouseDriver driver;

constexpr std::uint16_t pressCondition(std::uint16_t button) {
    return button == rightButtonBit ? rightPressed : button == leftButtonBit ? leftPressed : 0;
}

constexpr std::uint16_t releaseCondition(std::uint16_t button) {
    return button == rightButtonBit ? rightReleased : button == leftButtonBit ? leftReleased : 0;
}

// Presses and releases of a button alternate in the queue, so an event of
// a button the handler has down is its release.  A release is handed over
// only by a mousePollButtons call after one that saw the button down, so a
// program that reads the buttons after mousePollButtons sees every press,
// however quickly it was released.
bool heldBack(const MouseEvent& event) {
    return event.button != 0 && (driver.deliveredButtons & event.button) != 0 &&
           ((driver.seenDown & event.button) == 0 || !driver.readingButtons);
}

void deliver(const MouseEvent& event) {
    if (event.button != 0) {
        if ((driver.deliveredButtons & event.button) != 0) {
            driver.deliveredButtons &= static_cast<std::uint16_t>(~event.button);
        } else {
            driver.deliveredButtons |= event.button;
            driver.seenDown &= static_cast<std::uint16_t>(~event.button);
        }
    }
    if (driver.handler != nullptr && (driver.callMask & event.conditions) != 0) {
        driver.handler(event.conditions, driver.deliveredButtons,
                       static_cast<std::int16_t>(driver.x), static_cast<std::int16_t>(driver.y));
    }
}

std::int16_t takeCount(int& count) {
    const int value = std::clamp(count, -32768, 32767);
    count = 0;
    return static_cast<std::int16_t>(value);
}

}  // namespace

void feedMousePresent(bool present) {
    driver.present = present;
}

void feedMouseMotion(int dx, int dy) {
    if (!driver.present || (dx == 0 && dy == 0)) {
        return;
    }
    noteActivity();
    driver.motionX = std::clamp(driver.motionX + dx, -65536, 65536);
    driver.motionY = std::clamp(driver.motionY + dy, -65536, 65536);
    driver.x = std::clamp(driver.x + dx, 0, screenWidth - 1);
    driver.y = std::clamp(driver.y + dy, 0, screenHeight - 1);
    if (!driver.queue.empty() && driver.queue.back().conditions == mouseMoved) {
        return;  // one motion report covers both
    }
    driver.queue.push_back({mouseMoved, 0});
}

void feedMousePosition(int x, int y) {
    feedMouseMotion(std::clamp(x, 0, screenWidth - 1) - driver.x,
                    std::clamp(y, 0, screenHeight - 1) - driver.y);
}

void feedMouseButton(std::uint16_t buttonBit, bool down) {
    if (!driver.present || buttonBit == 0 || ((driver.heldButtons & buttonBit) != 0) == down) {
        return;
    }
    noteActivity();
    if (down) {
        driver.heldButtons |= buttonBit;
    } else {
        driver.heldButtons &= static_cast<std::uint16_t>(~buttonBit);
    }
    // The middle button has no condition bit; its change still updates the
    // button state the next report carries.
    const std::uint16_t condition = down ? pressCondition(buttonBit) : releaseCondition(buttonBit);
    driver.queue.push_back({condition, buttonBit});
}

// After a release the rest waits for the next poll, so that a program
// reading the buttons sees them up between two clicks.
void deliverMouseEvents() {
    while (!driver.queue.empty() && !heldBack(driver.queue.front())) {
        const MouseEvent event = driver.queue.front();
        const bool release = event.button != 0 && (driver.deliveredButtons & event.button) != 0;
        driver.queue.pop_front();
        deliver(event);
        if (release) {
            return;
        }
    }
}

void resetMouseDriver() {
    const bool present = driver.present;
    driver = MouseDriver{};
    driver.present = present;
}

int mouseReset() {
    pollInput();
    if (!driver.present) {
        return 0;
    }
    driver.handler = nullptr;
    driver.callMask = 0;
    driver.x = screenWidth / 2;
    driver.y = screenHeight / 2;
    driver.motionX = 0;
    driver.motionY = 0;
    driver.queue.clear();
    driver.deliveredButtons = driver.heldButtons;
    driver.seenDown = driver.heldButtons;
    return -1;
}

MouseMotion mouseReadMotion() {
    pollInput();
    MouseMotion motion;
    motion.dx = takeCount(driver.motionX);
    motion.dy = takeCount(driver.motionY);
    return motion;
}

void mouseSetPosition(int x, int y) {
    driver.x = std::clamp(x, 0, screenWidth - 1);
    driver.y = std::clamp(y, 0, screenHeight - 1);
}

void mouseSetHandler(std::uint16_t callMask, MouseEventHandler handler) {
    if (callMask == 0 || handler == nullptr) {
        driver.handler = nullptr;
        driver.callMask = 0;
        return;
    }
    driver.handler = handler;
    driver.callMask = callMask;
}

void mousePollButtons() {
    driver.readingButtons = true;
    pollInput();
    driver.readingButtons = false;
    driver.seenDown |= driver.deliveredButtons;
}

}  // namespace platform
