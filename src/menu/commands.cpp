#include "menu/commands.h"

#include "menu/menu_state.h"
#include "ui/keys.h"
#include "ui/menu_layout.h"
#include "ui/waiting.h"

namespace torvex {

void endCommand() {
    waitButtonsUp();
    putBallBack();
    // A request to end that came while the command ran (a run stops for it)
    // ends the program here at the latest.
    endIfRequested();
}

void moveBallByKey(int scanCode, BallCursor& ball) {
    constexpr int step = 5;
    switch (scanCode) {
        case scanUp:
            placeBall(ballX, ballY - step, true, ball);
            break;
        case scanDown:
            placeBall(ballX, ballY + step, true, ball);
            break;
        case scanLeft:
            placeBall(ballX - step, ballY, true, ball);
            break;
        case scanRight:
            placeBall(ballX + step, ballY, true, ball);
            break;
        default:
            break;
    }
}

std::optional<MenuItem> itemUnderBall() {
    readBallMotion();
    pickX = ballX;
    pickY = ballY;
    const MenuLayout& layout = menuLayout;
    for (int i = 0; i < MenuLayout::itemCount; ++i) {
        if (layout.itemLeft[i] <= ballX && ballX <= layout.itemRight[i] &&
            layout.itemTop[i] <= ballY && ballY <= layout.itemBottom[i]) {
            return static_cast<MenuItem>(i);
        }
    }
    return std::nullopt;
}

}  // namespace torvex
