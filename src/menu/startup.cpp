#include "menu/startup.h"

#include "colors/color_table.h"
#include "menu/menu_state.h"
#include "menu/option_words.h"
#include "menu/params.h"
#include "mouse/ball.h"
#include "mouse/mouse.h"
#include "platform/graphics.h"
#include "ui/fatal.h"
#include "ui/menu_layout.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace torvex {

namespace {

void measurePageMarks() {
    pgUpHalfWidth = static_cast<std::int16_t>(platform::textwidth("PGUP") / 2);
    pgDnHalfWidth = static_cast<std::int16_t>(platform::textwidth("PGDN") / 2);
}

void setDefaultColors() {
    setColor(ColorTarget::outer, 81);
    setColor(ColorTarget::inner, 33);
    setColor(ColorTarget::middle, 107);
}

void keepScreenFigures() {
    screenMaxX = static_cast<std::int16_t>(platform::getmaxx());
    screenMaxY = static_cast<std::int16_t>(platform::getmaxy());
    int xasp = 0;
    int yasp = 0;
    platform::getaspectratio(xasp, yasp);
    const double aspect = static_cast<double>(xasp) / static_cast<double>(yasp);
    previewScale = static_cast<std::int16_t>(150.0 * aspect);
}

void requireMouse() {
    mousePresent = initMouse();
    if (mousePresent == 0) {
        fatal("A mouse is required to run TORVEX. Sorry");
    }
}

void drawValues() {
    const SpiralParams& p = spiralParams;
    const std::array<int, menuItemCount>& y = menuLayout.itemTextY;
    constexpr int x = MenuLayout::valueLeft + 10;
    constexpr int color = platform::blue;
    drawInt(x, y[itemSides], color, p.sides);
    drawInt(x, y[itemLevels], color, p.levels);
    drawInt(x, y[itemLayers], color, p.layers);
    drawInt(x, y[itemFrames], color, p.frames);
    drawReal(x, y[itemSphereRadius], color, p.sphereRadius);
    drawReal(x, y[itemConeRadius], color, p.coneRadius);
    drawText(x, y[itemOuterColor], color, ColorTable[p.outerColor].name);
    drawText(x, y[itemMiddleColor], color, ColorTable[p.middleColor].name);
    drawText(x, y[itemInnerColor], color, ColorTable[p.innerColor].name);
    drawText(x, y[itemRotation], color, wordOfRotation(p.rotation));
    drawText(x, y[itemOutput], color, wordOfOutput(p.output));
    drawText(x, y[itemFilename], color, p.fileName);
}

void showMenuBall() {
    menuBall.radius = 5;
    menuBall.outlineColor = platform::yellow;
    menuBall.fillColor = platform::red;
    confineBallToMenuColumn();
    initBall(menuBall);
    mouseState.events = 0;
    placeBall(15, menuLayout.itemTextY[itemSides], true, menuBall);
    pickX = ballX;
    pickY = ballY;
}

}  // namespace

void startUp() {
    activePage = 1;
    graphicsOpen = 0;
    editBuffer = allocTextBuffer();
    startGraphics();
    measurePageMarks();
    fillColorTable();
    setDefaultColors();
    keepScreenFigures();
    requireMouse();
    spiralParams.fileName = "TRVX";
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
