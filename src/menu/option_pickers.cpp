#include "menu/option_pickers.h"

#include <optional>

#include "menu/choice.h"
#include "menu/commands.h"
#include "menu/item_values.h"
#include "menu/menu_state.h"
#include "mouse/ball.h"
#include "mouse/mouse.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "ui/keys.h"
#include "ui/menu_layout.h"
#include "ui/option_words.h"
#include "ui/panel.h"
#include "ui/save_under.h"
#include "ui/text.h"
#include "ui/waiting.h"

namespace torvex {

namespace {

constexpr int axisCount = 4;

// The Rotation list covers the Rotation row and the three rows below it,
// just right of the menu column and over the left edge of the preview frame.
struct AxisList {
    int firstRow;   // the Rotation row
    int left;       // 264
    int right;      // 320: wide enough for "X-AXIS"
    int pickLeft;   // 274: picks start 10 pixels inside the left edge
    int pickRight;  // 332
    int top() const { return menuLayout.itemTop[firstRow]; }
    int bottom() const { return menuLayout.itemBottom[firstRow + axisCount - 1]; }
};

AxisList axisList(MenuItem item) {
    const int itemRight = menuLayout.itemRight[item];
    return {item, itemRight + 2, itemRight + platform::textwidth(wordOfRotation(rotationX)) + 10,
            itemRight + 12, itemRight + 70};
}

void drawLine(int color, int x1, int y1, int x2, int y2) {
    const int saved = platform::getcolor();
    platform::setcolor(color);
    platform::line(x1, y1, x2, y2);
    platform::setcolor(saved);
}

// Where the list crosses the preview frame it gets a sunken two-pixel edge:
// dark above it, light below it, up to the preview well.
void drawFrameEdges(const AxisList& list) {
    const int wellLeft = menuLayout.previewLeft;
    const int above = list.top();
    const int below = menuLayout.itemTop[list.firstRow + axisCount];
    drawLine(platform::darkGray, list.left, above - 2, wellLeft - 2, above - 2);
    drawLine(platform::darkGray, list.left, above - 3, wellLeft - 3, above - 3);
    drawLine(platform::white, list.left, below, wellLeft - 3, below);
    drawLine(platform::white, list.left + 1, below + 1, wellLeft - 2, below + 1);
}

void openAxisList(MenuItem item, const AxisList& list) {
    platform::setfillstyle(platform::solidFill, platform::black);
    platform::bar(list.left, list.top() - 1, list.right, list.bottom() + 1);
    drawFrameEdges(list);
    drawValueField(item, sunkenPanel);
    const MenuLayout& layout = menuLayout;
    for (int k = 0; k < axisCount; ++k) {
        const int row = list.firstRow + k;
        drawPanel(list.left, layout.itemTop[row], list.right, layout.itemBottom[row], raisedPanel);
        drawText(list.left + 4, layout.itemTextY[row], platform::black, wordOfRotation(k));
    }
    setBallLimits(list.left, list.top(), list.right, list.bottom(), menuBall);
    placeBall(list.right, layout.itemTextY[list.firstRow], true, menuBall);
}

// The axis under the ball; none left of the pick columns or on the gap
// between two rows.  The ball position is the one trackBall brought up to
// date at the start of this pass.
std::optional<int> axisUnderBall(const AxisList& list) {
    if (ballX < list.pickLeft || ballX > list.pickRight) {
        return std::nullopt;
    }
    const MenuLayout& layout = menuLayout;
    for (int k = 0; k < axisCount; ++k) {
        const int row = list.firstRow + k;
        if (layout.itemTop[row] <= ballY && ballY <= layout.itemBottom[row]) {
            return k;
        }
    }
    return std::nullopt;
}

std::optional<int> axisOfLetter(int key) {
    switch (key) {
        case 'n':
        case 'N':
            return rotationNone;
        case 'x':
        case 'X':
            return rotationX;
        case 'y':
        case 'Y':
            return rotationY;
        case 'z':
        case 'Z':
            return rotationZ;
        default:
            return std::nullopt;
    }
}

// What a key decides.  Extended keys other than the arrows do nothing.
struct KeyVerdict {
    bool cancelled = false;
    std::optional<int> axis;
};

KeyVerdict serveAxisKey(const AxisList& list, int key) {
    if (extendedKey != 0) {
        moveBallByKey(key, menuBall);
        return {};
    }
    if (key == keyEsc) {
        return {true, std::nullopt};
    }
    if (key == keyEnter || key == keySpace) {
        return {false, axisUnderBall(list)};
    }
    return {false, axisOfLetter(key)};
}

// The chosen axis, or none when the list was cancelled.  A held left
// button that chose nothing is tested again on every pass, so it picks the
// row it is dragged onto.
std::optional<int> runAxisList(const AxisList& list) {
    for (;;) {
        trackBall(menuBall);
        if (platform::kbhit()) {
            const KeyVerdict verdict = serveAxisKey(list, readKeyCode());
            if (verdict.cancelled) {
                return std::nullopt;
            }
            if (verdict.axis) {
                return verdict.axis;
            }
            continue;
        }
        const std::uint16_t buttons = mouseState.buttons;
        if ((buttons & leftButton) != 0) {
            if (const std::optional<int> axis = axisUnderBall(list)) {
                return axis;
            }
            // A press that chose nothing may already be over: a quick
            // click's release is handed over at the second button read.
            readButtons();
            readButtons();
        } else if ((buttons & rightButton) != 0) {
            waitButtonsUp();
            return std::nullopt;
        }
        endIfRequested();
    }
}

void showValue(MenuItem item) {
    drawValueField(item, raisedPanel);
    drawItemValue(item);
}

}  // namespace

void pickRotation(MenuItem item) {
    waitButtonsUp();
    const AxisList list = axisList(item);
    const int saveTop = list.top() - 5;
    const SaveUnder under = saveWindow(list.left, saveTop, list.right, list.bottom() + 5);
    openAxisList(item, list);
    if (const std::optional<int> axis = runAxisList(list)) {
        spiralParams.rotation = static_cast<std::int16_t>(*axis);
    }
    hideBall();
    restoreWindow(under, list.left, saveTop);
    showValue(item);
    putBallBack();
}

void pickOutput(MenuItem item) {
    waitButtonsUp();
    const Choice choice =
        twoWayChoice(item, wordOfOutput(outputPov), platform::black, wordOfOutput(outputVivid),
                     platform::black, ChoiceRules::run);
    if (choice == Choice::left) {
        spiralParams.output = outputPov;
    } else if (choice == Choice::right) {
        spiralParams.output = outputVivid;
    }
    showValue(item);
    putBallBack();
}

}  // namespace torvex
