/*
 * Turns one setting of the shared spiralParams into text beside its menu label, reading it afresh
 * on each call. A caller that changes a setting therefore stores it first and draws afterwards, on
 * a field already cleared, or the new text would land on top of the old.
 */
#include "menu/item_values.h"
#include "menu/menu_state.h"

#include "colors/color_table.h"
#include "platform/graphics.h"
#include "ui/menu_layout.h"
#include "ui/option_words.h"
#include "ui/text.h"

namespace torvex {

void drawItemValue(MenuItem item) {
    const SpiralParams& p = spiralParams;
    constexpr int x = MenuLayout::valueLeft + 10;
    const int y = menuLayout.itemTextY[item];
    constexpr int color = platform::blue;
    switch (item) {
        case itemSides:
            drawInt(x, y, color, p.sides);
            break;
        case itemLevels:
            drawInt(x, y, color, p.levels);
            break;
        case itemLayers:
            drawInt(x, y, color, p.layers);
            break;
        case itemFrames:
            drawInt(x, y, color, p.frames);
            break;
        case itemSphereRadius:
            // Two decimals are shown, so a radius of 12.346 would appear as 12.35.
            drawReal(x, y, color, p.sphereRadius);
            break;
        case itemConeRadius:
            drawReal(x, y, color, p.coneRadius);
            break;
        case itemOuterColor:
            // The setting is an index into ColorTable and is not checked here, so it must already
            // be in range.
            drawText(x, y, color, ColorTable[p.outerColor].name);
            break;
        case itemMiddleColor:
            drawText(x, y, color, ColorTable[p.middleColor].name);
            break;
        case itemInnerColor:
            drawText(x, y, color, ColorTable[p.innerColor].name);
            break;
        case itemRotation:
            drawText(x, y, color, wordOfRotation(p.rotation));
            break;
        case itemOutput:
            drawText(x, y, color, wordOfOutput(p.output));
            break;
        case itemFilename:
            drawText(x, y, color, p.fileName);
            break;
        // Run, About and Quit have no value to show.
        default:
            break;
    }
}

}  // namespace torvex
