/*
 * Draws a panel as an optional solid fill and then nested one-pixel rings, so the edges lie on top
 * of the fill. The overload that takes a style only unpacks its colors and leaves the drawing to
 * the first function.
 */
#include "ui/panel.h"

#include "platform/graphics.h"

namespace torvex {

void drawPanel(int left, int top, int right, int bottom, int topRightColor, int bottomLeftColor,
               int fillColor, int bevel) {
    const int savedColor = platform::getcolor();
    if (fillColor != noFill) {
        platform::setfillstyle(platform::solidFill, fillColor);
        platform::bar(left, top, right, bottom);
    }
    // Each ring lies one pixel further in: with left 10, right 50 and bevel 2 they span x 10 to
    // 50, then 11 to 49.
    for (int k = 0; k < bevel; ++k) {
        const int l = left + k;
        const int t = top + k;
        const int r = right - k;
        const int b = bottom - k;
        platform::setcolor(topRightColor);
        platform::line(l, t, r, t);
        platform::line(r, t, r, b);
        platform::setcolor(bottomLeftColor);
        platform::line(r, b, l, b);
        platform::line(l, b, l, t);
    }
    platform::setcolor(savedColor);
}

void drawPanel(int left, int top, int right, int bottom, const PanelStyle& style) {
    drawPanel(left, top, right, bottom, style.topRightColor, style.bottomLeftColor, style.fillColor,
              panelBevel);
}

}  // namespace torvex
