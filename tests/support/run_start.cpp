/*
 * Clears pending input and sets the shared page, layout, screen and preview values for a run;
 * graphics start first, because the layout and limits use the surface's size.
 */
#include "support/run_start.h"

#include <cstdint>

#include "menu/menu_state.h"
#include "platform/front_end.h"
#include "platform/graphics.h"
#include "ui/menu_layout.h"
#include "ui/screen.h"

namespace torvex::testing {

void prepareScreenForRun() {
    platform::resetInput();
    platform::initgraph();
    activePage = 1;
    computeMenuLayout(platform::getmaxx(), platform::getmaxy());
    screenMaxX = static_cast<std::int16_t>(platform::getmaxx());
    screenMaxY = static_cast<std::int16_t>(platform::getmaxy());
    previewScale = 116;
}

}  // namespace torvex::testing
