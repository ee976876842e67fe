/*
 * Computes the menu screen's geometry and draws its fixed parts from it. The drawing functions
 * share one layout, menuLayout, which starts with figures for the default screen size and is
 * recomputed from the actual screen whenever the frame is drawn. Drawing the frame also captures
 * the title bar and the empty menu column as images. Field, bar and prompt drawing only read the
 * layout, so they follow whatever geometry was computed last.
 */
#include "ui/menu_layout.h"

#include "platform/graphics.h"
#include "ui/option_words.h"
#include "ui/text.h"

namespace torvex {

namespace {

void setGeometry(MenuLayout& layout, int maxX, int maxY) {
    layout.maxX = maxX;
    layout.maxY = maxY;
    for (int i = 0; i < MenuLayout::itemCount; ++i) {
        layout.itemLeft[i] = 0;
        layout.itemRight[i] = 262;
        // Rows are 19 apart but span 17, so item 14 runs from 285 to 302.
        layout.itemTop[i] = 19 + 19 * i;
        layout.itemBottom[i] = layout.itemTop[i] + MenuLayout::rowHeight;
        layout.itemTextY[i] = layout.itemTop[i] + 5;
    }
    constexpr int last = MenuLayout::lastItem;
    // The well's panel starts at 281 and its bevel takes two pixels, so with maxX 639 the interior
    // runs from 284 to 621. Keep these sums in step with drawPreviewFrame, which places the well
    // from the same constants.
    layout.previewLeft =
        layout.itemRight[last] + MenuLayout::gap + MenuLayout::rowHeight + MenuLayout::bevel + 1;
    layout.previewTop = layout.itemTop[0] + MenuLayout::rowHeight + 1;
    layout.previewRight = maxX - MenuLayout::rowHeight - 1;
    layout.previewBottom = layout.itemBottom[last] - MenuLayout::rowHeight;
}

void drawTitleBar(const MenuLayout& layout) {
    drawPanel(0, 0, layout.maxX, MenuLayout::rowHeight, raisedPanel);
    drawText(6, 5, platform::blue, programTitle);
    // The title starts at x 6, so the notice begins five pixels past its end.
    const int noticeX = platform::textwidth(programTitle) + 2 * MenuLayout::bevel + 7;
    drawText(noticeX, 2 * MenuLayout::bevel + 1, platform::black, titleNotice);
}

void drawMenuColumn(const MenuLayout& layout) {
    for (int i = 0; i < MenuLayout::itemCount; ++i) {
        drawPanel(layout.itemLeft[i], layout.itemTop[i], MenuLayout::valueLeft - 2,
                  layout.itemBottom[i], raisedPanel);
        drawPanel(MenuLayout::valueLeft, layout.itemTop[i], layout.itemRight[i],
                  layout.itemBottom[i], raisedPanel);
    }
    for (int i = 0; i < MenuLayout::itemCount; ++i) {
        drawText(MenuLayout::labelX, layout.itemTextY[i], platform::black, itemLabels[i]);
    }
}

void drawPreviewFrame(const MenuLayout& layout) {
    constexpr int last = MenuLayout::lastItem;
    const int frameLeft = layout.itemRight[last] + MenuLayout::gap;
    drawPanel(frameLeft, layout.itemTop[0], layout.maxX, layout.itemBottom[last], raisedPanel);
    drawPanel(frameLeft + MenuLayout::rowHeight, layout.itemTop[0] + MenuLayout::rowHeight - 1,
              layout.maxX - MenuLayout::rowHeight,
              layout.itemBottom[last] - MenuLayout::rowHeight + 1, sunkenWellPanel);
}

}  // namespace

// The 640x350 figures are there before the frame is first drawn.
MenuLayout menuLayout = [] {
    MenuLayout layout;
    setGeometry(layout, platform::screenWidth - 1, platform::screenHeight - 1);
    return layout;
}();

// Changes only the geometry; images already captured stay as they are.
void computeMenuLayout(int maxX, int maxY) {
    setGeometry(menuLayout, maxX, maxY);
}

void drawMenuFrame() {
    computeMenuLayout(platform::getmaxx(), platform::getmaxy());
    MenuLayout& layout = menuLayout;
    constexpr int last = MenuLayout::lastItem;

    drawTitleBar(layout);
    layout.titleImage = saveWindow(0, 0, layout.maxX, MenuLayout::rowHeight);

    drawMenuColumn(layout);
    // Captured after the labels but before any value is drawn, so the image holds empty fields.
    layout.menuColumnImage = saveWindow(layout.itemLeft[0], layout.itemTop[0],
                                        layout.itemRight[last], layout.itemBottom[last]);

    drawPreviewFrame(layout);
    drawBottomBar();
}

// The item indexes the arrays unchecked and must be from 0 to 14.
void drawValueField(int item, const PanelStyle& style) {
    const MenuLayout& layout = menuLayout;
    drawPanel(MenuLayout::valueLeft, layout.itemTop[item], layout.itemRight[item],
              layout.itemBottom[item], style);
}

void drawBottomBar() {
    const MenuLayout& layout = menuLayout;
    drawPanel(0, layout.itemBottom[MenuLayout::lastItem] + MenuLayout::gap, layout.maxX,
              layout.maxY, raisedPanel);
}

void showPrompt(std::string_view text) {
    const MenuLayout& layout = menuLayout;
    const int tw = platform::textwidth(text);
    const int th = platform::textheight(text);
    // Halving the width on both sides keeps the box symmetric about the middle even when an odd
    // width loses a pixel.
    const int left = layout.maxX / 2 - tw / 2;
    const int right = layout.maxX / 2 + tw / 2;
    const int areaTop = layout.itemBottom[MenuLayout::lastItem] + MenuLayout::gap;
    // With maxY 349 the bar starts at 304, giving centre 326 and a box from 318 to 334.
    const int centreY = areaTop + (layout.maxY - areaTop) / 2;
    const int half = MenuLayout::rowHeight / 2;
    drawPanel(left - 10, centreY - half, right + 10, centreY + half, sunkenPanel);
    drawText(left, centreY - th / 2, platform::magenta, text);
}

}  // namespace torvex
