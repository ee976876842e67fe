// Panels: rectangles with bevelled edges and an optional flat fill, the
// building block of everything the menu shows.
#pragma once

namespace torvex {

// Edge and fill colors of a panel.  The light edges are the top and the
// right ones, not the usual top and left.
struct PanelStyle {
    int topRightColor;
    int bottomLeftColor;
    int fillColor;  // -1: the interior is left untouched
};

constexpr int noFill = -1;

// Title bar, labels and value fields, preview frame, bottom bar, buttons.
constexpr PanelStyle raisedPanel{15, 8, 7};
// A value field while it is edited or chosen, the prompt line.
constexpr PanelStyle sunkenPanel{8, 15, 7};
// The black preview well.
constexpr PanelStyle sunkenWellPanel{8, 15, 0};
// An edit field cleared after editing.
constexpr PanelStyle flatPanel{7, 7, 7};

// Every panel the program draws has two one-pixel rings.
constexpr int panelBevel = 2;

// Draws the panel on the inclusive rectangle; each of the bevel rings is
// drawn top, right, bottom, left, so three of its corner pixels take
// bottomLeftColor and the top-right one topRightColor.  The drawing color is
// the same afterwards.
void drawPanel(int left, int top, int right, int bottom, int topRightColor, int bottomLeftColor,
               int fillColor, int bevel);

// The same with one of the styles above and a bevel of 2.
void drawPanel(int left, int top, int right, int bottom, const PanelStyle& style);

}  // namespace torvex
