/*
 * Takes the program from nothing to a waiting menu. Graphics must be up before text widths and
 * screen size are measured, and the parameters must be set before the pages show them. The ball
 * comes last, over a finished page.
 */
#include "menu/startup.h"

#include "base/allocation.h"
#include "base/fatal.h"
#include "colors/color_table.h"
#include "menu/item_values.h"
#include "menu/menu_items.h"
#include "menu/menu_state.h"
#include "mouse/ball.h"
#include "mouse/mouse.h"
#include "platform/graphics.h"
#include "ui/menu_layout.h"
#include "ui/screen.h"

namespace torvex {

namespace {

void measurePageMarks() {
    pgUpHalfWidth = static_cast<std::int16_t>(platform::textwidth("PGUP") / 2);
    pgDnHalfWidth = static_cast<std::int16_t>(platform::textwidth("PGDN") / 2);
}

void keepScreenFigures() {
    screenMaxX = static_cast<std::int16_t>(platform::getmaxx());
    screenMaxY = static_cast<std::int16_t>(platform::getmaxy());
    int xasp = 0;
    int yasp = 0;
    platform::getaspectratio(xasp, yasp);
    // Dividing as doubles keeps the fraction; equal xasp and yasp give a scale of 150.
    const double aspect = static_cast<double>(xasp) / static_cast<double>(yasp);
    previewScale = static_cast<std::int16_t>(150.0 * aspect);
}

void requireMouse() {
    mousePresent = initMouse();
    if (!mousePresent) {
        fatal("A mouse is required to run TORVEX. Sorry");
    }
}

void drawValues() {
    for (int item = itemSides; item <= itemFilename; ++item) {
        drawItemValue(static_cast<MenuItem>(item));
    }
}

void showMenuBall() {
    menuBall.radius = 5;
    menuBall.outlineColor = platform::yellow;
    menuBall.fillColor = platform::red;
    confineBallToMenuColumn();
    initBall(menuBall);
    // Without this, an event from start-up would count as input in the first pass of menuLoop.
    mouseState.events = 0;
    placeBall(15, menuLayout.itemTextY[itemSides], true, menuBall);
    // Commands return the ball here until a first pick replaces the position.
    pickX = ballX;
    pickY = ballY;
}

}  // namespace

void startUp(const std::optional<SpiralParams>& settings) {
    activePage = 1;
    graphicsOpen = false;
    editBuffer = allocTextBuffer();
    startGraphics();
    measurePageMarks();
    fillColorTable();
    keepScreenFigures();
    requireMouse();
    spiralParams = settings ? *settings : defaultSettings();
    // Each call flips before it draws, so two calls fill both pages.
    drawMenuPage();
    drawMenuPage();
    showActivePage();
    showMenuBall();
}

void drawMenuPage() {
    flipPages();
    platform::cleardevice();
    drawMenuFrame();
    drawValues();
}

}  // namespace torvex
