// The fixed geometry of the menu screen and the drawing of its static frame.
//
//   title bar      (0, 0) to (maxX, 17)
//   menu column    fifteen items (0, 19 + 19 i) to (262, 36 + 19 i): a label
//                  panel to x 110, a value panel from x 112
//   preview frame  (264, 19) to (maxX, 302), with the black well inside
//   bottom bar     (0, 304) to (maxX, maxY), where prompts go
#pragma once

#include <array>
#include <string_view>

#include "ui/panel.h"
#include "ui/save_under.h"

namespace torvex {

struct MenuLayout {
    static constexpr int itemCount = 15;
    static constexpr int lastItem = 14;
    static constexpr int rowHeight = 17;  // height of a row and of the title bar, less one
    static constexpr int gap = 2;  // between the column and the frame, the column and the bar
    static constexpr int bevel = 2;
    static constexpr int labelX = 6;
    static constexpr int valueLeft = 112;  // values are drawn at valueLeft + 10
    static constexpr int editX = 115;      // the line editor starts at editX + 5
    static constexpr int pickerWidth = 147;

    int maxX = 639;
    int maxY = 349;

    std::array<int, itemCount> itemLeft{};
    std::array<int, itemCount> itemRight{};
    std::array<int, itemCount> itemTop{};
    std::array<int, itemCount> itemBottom{};
    std::array<int, itemCount> itemTextY{};  // y of the item's text line

    // The interior of the preview well, where the preview and the About and
    // Help pages draw.
    int previewLeft = 0;
    int previewTop = 0;
    int previewRight = 0;
    int previewBottom = 0;

    // Kept until the program ends; drawMenuFrame replaces them on each call.
    SaveUnder titleImage;       // (0, 0) to (maxX, rowHeight)
    SaveUnder menuColumnImage;  // the menu column with empty value fields
};

// The one layout of the program.  It holds the 640x350 figures from the
// start; drawMenuFrame computes them again from the screen it draws on.
extern MenuLayout menuLayout;

// Computes the layout for a screen with the given largest coordinates
// (drawMenuFrame does this with the screen's own).
void computeMenuLayout(int maxX, int maxY);

// Computes the layout, draws the static menu (no values) on the drawing
// page and captures titleImage and menuColumnImage.
void drawMenuFrame();

// The value field of an item, (valueLeft, itemTop) to (itemRight, itemBottom),
// drawn as one panel of the style (raised: the field as the menu shows it).
void drawValueField(int item, const PanelStyle& style);

// The bottom bar as a raised panel; this erases any prompt on it.
void drawBottomBar();

// A sunken box in the bottom bar with the text centred in it, in magenta.
// It does not clear an earlier, wider prompt: redraw the bottom bar first.
void showPrompt(std::string_view text);

}  // namespace torvex
