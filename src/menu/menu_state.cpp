/*
 * Holds the values the menu commands share, and brings the ball back to the last pick after a
 * command.
 */
#include "menu/menu_state.h"

#include "ui/menu_layout.h"

namespace torvex {

SpiralParams spiralParams;

std::unique_ptr<TextBuffer> editBuffer;
std::int16_t pgUpHalfWidth = 0;
std::int16_t pgDnHalfWidth = 0;
bool mousePresent = false;
BallCursor menuBall;
int pickX = 0;
int pickY = 0;

void confineBallToMenuColumn() {
    const MenuLayout& layout = menuLayout;
    constexpr int last = MenuLayout::lastItem;
    setBallLimits(layout.itemLeft[0], layout.itemTop[0], layout.itemRight[last],
                  layout.itemBottom[last], menuBall);
}

void putBallBack() {
    // The limits come first, since a command may have confined the ball to its own rectangle.
    confineBallToMenuColumn();
    placeBall(pickX, pickY, true, menuBall);
}

}  // namespace torvex
