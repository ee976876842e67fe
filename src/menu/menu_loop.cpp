#include <optional>

#include "menu/commands.h"
#include "menu/dispatch.h"
#include "menu/menu_state.h"
#include "menu/startup.h"
#include "mouse/ball.h"
#include "mouse/mouse.h"
#include "platform/keyboard.h"
#include "ui/keys.h"
#include "ui/waiting.h"

namespace torvex {

namespace {

// Stands for "no key read in this pass"; no key word gives 0 as its code
// except the empty word, which the menu ignores as well.
constexpr int noKey = 0;

bool isArrow(int scanCode) {
    return scanCode == scanUp || scanCode == scanLeft || scanCode == scanRight ||
           scanCode == scanDown;
}

// Enter, Space and Esc count from either code; F1 only as an extended key,
// so a typed semicolon (also 59) does nothing.
bool startsCommand(int key, std::uint16_t buttons) {
    return (buttons & bothButtons) != 0 || key == keyEnter || key == keySpace || key == keyEsc ||
           (key == scanF1 && extendedKey != 0);
}

}  // namespace

void menuLoop() {
    for (;;) {
        trackBall(menuBall);
        const bool keyWaiting = platform::kbhit();
        if (mouseState.events == 0 && !keyWaiting) {
            endIfRequested();
            continue;
        }
        int key = noKey;
        if (keyWaiting) {
            key = readKeyCode();
            if (extendedKey != 0 && isArrow(key)) {
                moveBallByKey(key, menuBall);
                continue;
            }
        }
        mouseState.events = 0;
        // Every poll of this pass has handed presses to the handler; only
        // releases wait for readButtons, and endCommand waits for those.
        const std::uint16_t buttons = mouseState.buttons;
        if (!startsCommand(key, buttons)) {
            continue;
        }
        // Every command runs with the ball hidden.  A pick that hits nothing
        // leaves the ball shown while the button is held; endCommand puts it
        // back at the pick.
        if (key == keyEsc || (buttons & rightButton) != 0) {
            hideBall();
            runItemCommand(itemQuit);
        } else if (key == scanF1) {
            hideBall();
            runHelpCommand();
        } else if (const std::optional<MenuItem> item = itemUnderBall()) {
            hideBall();
            runItemCommand(*item);
        }
        endCommand();
    }
}

}  // namespace torvex
