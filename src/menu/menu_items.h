// The fifteen items of the menu, top to bottom.
#pragma once

#include "spiral/params.h"

namespace torvex {

enum MenuItem : int {
    itemSides = 0,
    itemLevels,
    itemLayers,
    itemFrames,
    itemSphereRadius,
    itemConeRadius,
    itemOuterColor,
    itemMiddleColor,
    itemInnerColor,
    itemRotation,
    itemOutput,
    itemFilename,
    itemRun,
    itemAbout,
    itemQuit,
};
constexpr int menuItemCount = 15;

// Items 0 to 5 edit the numeric settings in their order.
constexpr NumberSetting numberSettingOf(MenuItem item) {
    return static_cast<NumberSetting>(item - itemSides + sidesSetting);
}
static_assert(numberSettingOf(itemConeRadius) == coneRadiusSetting);

// The color field a color item edits.
constexpr ColorTarget colorTargetOf(MenuItem item) {
    switch (item) {
        case itemMiddleColor:
            return ColorTarget::middle;
        case itemInnerColor:
            return ColorTarget::inner;
        default:
            return ColorTarget::outer;
    }
}

}  // namespace torvex
