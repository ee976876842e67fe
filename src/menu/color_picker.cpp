#include "menu/color_picker.h"

#include <optional>

#include "colors/color_table.h"
#include "menu/commands.h"
#include "menu/item_values.h"
#include "menu/menu_state.h"
#include "mouse/ball.h"
#include "mouse/mouse.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "ui/keys.h"
#include "ui/menu_layout.h"
#include "ui/panel.h"
#include "ui/save_under.h"
#include "ui/text.h"
#include "ui/waiting.h"

namespace torvex {

namespace {

// The list uses the rows of the menu items: the page marks on the first and
// the last row, the names on the thirteen rows between them.
constexpr int markRowTop = 0;
constexpr int markRowBottom = MenuLayout::lastItem;
constexpr int namesPerPage = MenuLayout::itemCount - 2;

// Horizontal measures of the list, from the right edge of the menu column.
struct ListColumns {
    int left;      // 264
    int right;     // 409
    int half;      // 72
    int pgDnLeft;  // 338: "PGUP" runs from left to left + half
    int nameX;     // 269
};

ListColumns listColumns() {
    const int itemRight = menuLayout.itemRight[0];
    const int left = itemRight + 2;
    const int right = itemRight + MenuLayout::pickerWidth;
    const int half = (right - left) / 2;
    return {left, right, half, left + half + 2, itemRight + 7};
}

// missed: a pick on nothing, which leaves the list open as it was.
enum class Outcome { open, missed, chosen, cancelled };

struct Picker {
    MenuItem item;
    ListColumns columns;
    int pageStart = 0;  // 0, 13, ..., 117
    int chosen = 0;
};

int listTop() {
    return menuLayout.itemTop[markRowTop];
}

int listBottom() {
    return menuLayout.itemBottom[markRowBottom];
}

void confineBallToList(const Picker& p) {
    setBallLimits(p.columns.left, listTop(), p.columns.right, listBottom(), menuBall);
}

void drawMarkRow(const Picker& p, int row) {
    const MenuLayout& layout = menuLayout;
    const ListColumns& c = p.columns;
    const int top = layout.itemTop[row];
    const int bottom = layout.itemBottom[row];
    drawPanel(c.left, top, c.left + c.half, bottom, raisedPanel);
    drawPanel(c.pgDnLeft, top, c.right, bottom, raisedPanel);
    // A shadow on the right, where the list stands out over the preview frame.
    const int saved = platform::getcolor();
    platform::setcolor(platform::darkGray);
    platform::line(c.right + 2, top, c.right + 2, bottom);
    platform::line(c.right + 3, top + 1, c.right + 3, bottom);
    platform::setcolor(saved);
}

void writeMarks(const Picker& p, int row) {
    const ListColumns& c = p.columns;
    const int y = menuLayout.itemTextY[row];
    const int pgUpCentre = c.left + (c.pgDnLeft - c.left) / 2;
    const int pgDnCentre = c.pgDnLeft + (c.right - c.pgDnLeft) / 2;
    drawText(pgUpCentre - pgUpHalfWidth, y, platform::black, "PGUP");
    drawText(pgDnCentre - pgDnHalfWidth, y, platform::black, "PGDN");
}

void drawBlankNameRows(const Picker& p) {
    const MenuLayout& layout = menuLayout;
    for (int row = 1; row <= namesPerPage; ++row) {
        drawPanel(p.columns.left, layout.itemTop[row], p.columns.right, layout.itemBottom[row],
                  raisedPanel);
    }
}

void writeNames(const Picker& p) {
    for (int row = 1; row <= namesPerPage; ++row) {
        const int index = p.pageStart + row - 1;
        if (index > lastColorIndex) {
            break;
        }
        drawText(p.columns.nameX, menuLayout.itemTextY[row], platform::blue,
                 ColorTable[index].name);
    }
}

void openList(const Picker& p) {
    const ListColumns& c = p.columns;
    drawValueField(p.item, sunkenPanel);
    platform::setfillstyle(platform::solidFill, platform::black);
    platform::bar(c.left, listTop(), c.right + 1, listBottom());
    drawMarkRow(p, markRowTop);
    drawBlankNameRows(p);
    drawMarkRow(p, markRowBottom);
    writeMarks(p, markRowTop);
    writeMarks(p, markRowBottom);
    writeNames(p);
    confineBallToList(p);
    placeBall(c.right, menuLayout.itemTextY[markRowTop], true, menuBall);
}

// Pages beyond the first or the last are not turned to.
void turnPage(Picker& p, int direction) {
    const bool possible =
        direction < 0 ? p.pageStart > 0 : p.pageStart + namesPerPage < lastColorIndex;
    if (!possible) {
        return;
    }
    hideBall();
    drawBlankNameRows(p);
    p.pageStart += direction * namesPerPage;
    writeNames(p);
    confineBallToList(p);
    placeBall(ballX, ballY, true, menuBall);
}

// The row of the list under the ball; none on the gap between two rows.
std::optional<int> rowUnderBall(const Picker& p) {
    const MenuLayout& layout = menuLayout;
    if (ballX < p.columns.left || ballX > p.columns.right) {
        return std::nullopt;
    }
    for (int row = markRowTop; row <= markRowBottom; ++row) {
        if (layout.itemTop[row] <= ballY && ballY <= layout.itemBottom[row]) {
            return row;
        }
    }
    return std::nullopt;
}

// A mark turns the page and waits for the buttons, except "PGUP" on the
// first page, which lets a held button be dragged onto a name.  The blank
// rows of the last page choose nothing.  The ball position is the one
// trackBall brought up to date at the start of this pass.
Outcome pickAtBall(Picker& p) {
    const std::optional<int> row = rowUnderBall(p);
    if (!row) {
        return Outcome::missed;
    }
    if (*row == markRowTop || *row == markRowBottom) {
        const bool up = ballX < p.columns.pgDnLeft;
        if (up && p.pageStart == 0) {
            return Outcome::missed;
        }
        turnPage(p, up ? -1 : 1);
        waitButtonsUp();
        return Outcome::open;
    }
    const int index = p.pageStart + *row - 1;
    if (index > lastColorIndex) {
        return Outcome::missed;
    }
    p.chosen = index;
    return Outcome::chosen;
}

Outcome serveKey(Picker& p, int key) {
    if (extendedKey != 0) {
        if (key == scanPgUp) {
            turnPage(p, -1);
        } else if (key == scanPgDn) {
            turnPage(p, 1);
        } else {
            moveBallByKey(key, menuBall);
        }
        return Outcome::open;
    }
    if (key == keyEsc) {
        return Outcome::cancelled;
    }
    if (key == keyEnter || key == keySpace) {
        return pickAtBall(p);
    }
    return Outcome::open;
}

// A waiting key is served before a held button; a held left button picks
// again on every pass, so it can be dragged onto a name.
Outcome runList(Picker& p) {
    for (;;) {
        trackBall(menuBall);
        if (platform::kbhit()) {
            const Outcome outcome = serveKey(p, readKeyCode());
            if (outcome == Outcome::chosen || outcome == Outcome::cancelled) {
                return outcome;
            }
            continue;
        }
        const std::uint16_t buttons = mouseState.buttons;
        if ((buttons & leftButton) != 0) {
            const Outcome outcome = pickAtBall(p);
            if (outcome == Outcome::chosen) {
                return outcome;
            }
            if (outcome == Outcome::missed) {
                // A press that chose nothing may already be over: a quick
                // click's release is handed over at the second button read.
                readButtons();
                readButtons();
            }
        } else if ((buttons & rightButton) != 0) {
            return Outcome::cancelled;
        }
        endIfRequested();
    }
}

void showColorName(MenuItem item) {
    drawValueField(item, raisedPanel);
    drawItemValue(item);
}

}  // namespace

void pickColor(MenuItem item) {
    waitButtonsUp();
    Picker p{item, listColumns()};
    const int saveLeft = p.columns.left;
    const SaveUnder under = saveWindow(saveLeft, listTop(), p.columns.right + 3, listBottom());
    openList(p);
    if (runList(p) == Outcome::chosen) {
        setColor(spiralParams, colorTargetOf(item), p.chosen);
    }
    showColorName(item);

    hideBall();
    restoreWindow(under, saveLeft, listTop());
    putBallBack();
    waitButtonsUp();
}

}  // namespace torvex
