/*
 * Puts two side-by-side buttons into a menu row and loops until a key or a mouse button picks one
 * or cancels. The field is split once, and the drawing and the hit test both use that split, so
 * the button seen under the ball is the one picked. Arrow keys and mouse move the same shared
 * ball, whose position is read when the answer is taken. A pass that decides nothing leaves the
 * optional empty and the loop goes on.
 */
#include "menu/choice.h"

#include <optional>

#include "menu/commands.h"
#include "menu/menu_state.h"
#include "mouse/mouse.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "ui/keys.h"
#include "ui/menu_layout.h"
#include "ui/panel.h"
#include "ui/text.h"
#include "ui/waiting.h"

namespace torvex {

namespace {

// The two buttons of an item's value field: the left one from valueLeft to
// mid, the gap column mid + 1, the right one from mid + 2 to itemRight.
struct ChoiceField {
    int left;
    int mid;
    int right;
};

ChoiceField choiceField(int item) {
    const int left = MenuLayout::valueLeft;
    const int right = menuLayout.itemRight[item];
    // With left 100 and right 201, mid is 149: the left button covers 100 to 149, column 150 is
    // the gap and the right button covers 151 to 201.
    return {left, left + (right - left) / 2 - 1, right};
}

void drawButtons(int item, const ChoiceField& field, std::string_view leftWord, int leftColor,
                 std::string_view rightWord, int rightColor) {
    const MenuLayout& layout = menuLayout;
    const int top = layout.itemTop[item];
    const int bottom = layout.itemBottom[item];
    platform::setfillstyle(platform::solidFill, platform::black);
    // Blackens the whole field first, since the panels leave column mid + 1 uncovered and old
    // pixels would stay in the gap.
    platform::bar(field.left, top, field.right, bottom);
    drawPanel(field.left, top, field.mid, bottom, raisedPanel);
    drawPanel(field.mid + 2, top, field.right, bottom, raisedPanel);
    const int rightStart = field.mid + 2;
    drawText(field.left + (field.mid - field.left) / 2 - platform::textwidth(leftWord) / 2,
             layout.itemTextY[item], leftColor, leftWord);
    drawText(rightStart + (field.right - rightStart) / 2 - platform::textwidth(rightWord) / 2,
             layout.itemTextY[item], rightColor, rightWord);
}

// The ball comes off first, so the screen shows the answer at once.
Choice byPosition(const ChoiceField& field) {
    hideBall();
    readBallMotion();
    return ballX >= field.mid + 2 ? Choice::right : Choice::left;
}

// What a key decides; nothing while the choice stays open.
std::optional<Choice> decideByKey(int key, const ChoiceField& field, ChoiceRules rules) {
    // Extended keys are sorted out first because their scan codes overlap letters: Up is 72, the
    // same number as 'H'.
    if (extendedKey != 0) {
        if (key == scanUp || key == scanDown || key == scanLeft || key == scanRight) {
            moveBallByKey(key, menuBall);
            return std::nullopt;
        }
        return byPosition(field);
    }
    // Tested ahead of the run rules, under which Esc would otherwise pick a button.
    if (key == keyEsc) {
        return Choice::cancelled;
    }
    if (rules == ChoiceRules::run) {
        return byPosition(field);
    }
    if (key == 'Y' || key == 'y') {
        return Choice::right;
    }
    if (key == 'N' || key == 'n') {
        return Choice::left;
    }
    return std::nullopt;
}

}  // namespace

Choice twoWayChoice(int item, std::string_view leftWord, int leftColor, std::string_view rightWord,
                    int rightColor, ChoiceRules rules) {
    const ChoiceField field = choiceField(item);
    drawButtons(item, field, leftWord, leftColor, rightWord, rightColor);

    const MenuLayout& layout = menuLayout;
    setBallLimits(field.left, layout.itemTop[item], field.right, layout.itemBottom[item], menuBall);
    // The confining moves the ball to left + 6, over the left button.
    placeBall(field.left, layout.itemTextY[item], true, menuBall);

    mouseState.events = 0;
    std::optional<Choice> decision;
    while (!decision) {
        trackBall(menuBall);
        const bool keyWaiting = platform::kbhit();
        const std::uint16_t buttons = mouseState.buttons;
        if (keyWaiting) {
            decision = decideByKey(readKeyCode(), field, rules);
        } else if ((buttons & leftButton) != 0) {
            // Decides while the button is still down; unlike the right-button branch, it does not
            // wait for the release.
            decision = byPosition(field);
        } else if ((buttons & rightButton) != 0) {
            waitButtonsUp();
            decision = Choice::cancelled;
        } else {
            endIfRequested();
        }
    }
    hideBall();
    return *decision;
}

}  // namespace torvex
