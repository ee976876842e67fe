#include "menu/info_screens.h"

#include <cmath>
#include <string_view>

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

constexpr std::string_view helpPrompt =
    "Press ESC or right mouse button to return to menu, or any key for more";

// The About lines hang from the SphereRadius row's text line, the help
// lines from the Levels row's.
constexpr int aboutRow = itemSphereRadius;
constexpr int helpRow = itemLevels;
constexpr int centredAboutLines = 4;

// The preview interior, where both screens draw.
struct PageArea {
    int left;
    int top;
    int right;
    int bottom;
};

PageArea pageArea() {
    const MenuLayout& layout = menuLayout;
    return {layout.previewLeft, layout.previewTop, layout.previewRight, layout.previewBottom};
}

int lineHeight() {
    return platform::textheight("TORVEX");
}

// The page is one pixel narrower than the area it covers.
void drawPage(const PageArea& area) {
    drawPanel(area.left, area.top, area.right - 1, area.bottom, raisedPanel);
}

void writeAbout(const PageArea& area) {
    const int h = lineHeight();
    const int top = menuLayout.itemTextY[aboutRow];
    const int centre = area.left + (area.right - area.left) / 2;
    // Four centred lines, an empty one, then the description left-aligned.
    for (int k = 0; k < aboutLineCount; ++k) {
        const std::string_view line = optionWords[firstAboutLine + k];
        const int row = k < centredAboutLines ? k : k + 1;
        const int y = top + h * row + 2;
        if (k < centredAboutLines) {
            const double halfWidth = platform::textwidth(line) / 2.0;
            drawText(static_cast<int>(std::trunc(centre - halfWidth)), y, platform::black, line);
        } else {
            drawText(area.left + 20, y, platform::black, line);
        }
    }
}

void writeHelpPage(const PageArea& area, int page) {
    const int h = lineHeight();
    const int top = menuLayout.itemTextY[helpRow];
    const int first = firstHelpLine + page * helpLinesPerPage;
    for (int k = 0; k < helpLinesPerPage; ++k) {
        drawText(area.left + 7, top + h * (k + 1) + 2, platform::black, optionWords[first + k]);
    }
}

void showBallOnPage(const PageArea& area) {
    setBallLimits(area.left, area.top, area.right, area.bottom, menuBall);
    placeBall(area.right, area.bottom, true, menuBall);
}

void discardWaitingKeys() {
    while (platform::kbhit()) {
        readKey();
    }
}

// How the user answered a help page.
enum class Answer { back, more };

// The right button before the left, both before the keyboard; a button
// answers once it is up again.  All keys typed ahead go with the answer,
// and the last of them decides.
Answer awaitAnswer() {
    for (;;) {
        trackBall(menuBall);
        const std::uint16_t buttons = mouseState.buttons;
        if ((buttons & bothButtons) != 0) {
            waitButtonsUp();
            return (buttons & rightButton) != 0 ? Answer::back : Answer::more;
        }
        if (platform::kbhit()) {
            int key = 0;
            do {
                key = readKeyCode();
            } while (platform::kbhit());
            return key == keyEsc ? Answer::back : Answer::more;
        }
        endIfRequested();
    }
}

// The prompt goes with the bottom bar, the page with the saved area.
void closePage(const SaveUnder& under, const PageArea& area) {
    hideBall();
    drawBottomBar();
    restoreWindow(under, area.left, area.top);
}

SaveUnder openPage(const PageArea& area) {
    SaveUnder under = saveWindow(area.left, area.top, area.right, area.bottom);
    drawPage(area);
    return under;
}

}  // namespace

void showAbout(MenuItem item) {
    waitButtonsUp();
    drawValueField(item, sunkenPanel);
    const PageArea area = pageArea();
    const SaveUnder under = openPage(area);
    writeAbout(area);
    showBallOnPage(area);
    waitForKeyOrClick(menuBall);
    closePage(under, area);
    drawValueField(item, raisedPanel);
    putBallBack();
}

void showHelp() {
    waitButtonsUp();
    const PageArea area = pageArea();
    const SaveUnder under = openPage(area);
    for (int page = 0;; ++page) {
        writeHelpPage(area, page);
        showPrompt(helpPrompt);
        showBallOnPage(area);
        if (awaitAnswer() == Answer::back || page + 1 == helpPageCount) {
            break;
        }
        discardWaitingKeys();
        hideBall();
        drawPage(area);
    }
    closePage(under, area);
    putBallBack();
}

}  // namespace torvex
