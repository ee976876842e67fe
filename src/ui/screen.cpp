#include "ui/screen.h"

#include <cstdio>
#include <string>

#include "base/allocation.h"
#include "base/fatal.h"
#include "platform/graphics.h"

namespace torvex {

bool graphicsOpen = false;
std::int16_t activePage = 1;
std::int16_t screenMaxX = 0;
std::int16_t screenMaxY = 0;
std::int16_t previewScale = 0;

namespace {

[[noreturn]] void failGraphics(int code) {
    auto message = allocTextBuffer();
    const std::string reason = platform::grapherrormsg(code);
    // The message buffer holds 80 bytes; a longer reason is cut there.
    std::snprintf(message->data(), message->size(), "Graphics error occurred::%s", reason.c_str());
    fatal(message->data());
}

}  // namespace

void startGraphics() {
    // The one driver is built into the platform, so there is nothing to
    // register; the start itself is the only thing that can fail.
    platform::initgraph();
    if (const int code = platform::graphresult(); code != platform::grOk) {
        failGraphics(code);
    }
    graphicsOpen = true;
    fatalCleanup.leaveGraphics = leaveGraphics;
}

void leaveGraphics() {
    if (graphicsOpen) {
        platform::closegraph();
    }
}

void flipPages() {
    // The drawing page is set first, then the shown page.
    if (activePage == 0) {
        platform::setactivepage(1);
        platform::setvisualpage(0);
        activePage = 1;
    } else if (activePage == 1) {
        platform::setactivepage(0);
        platform::setvisualpage(1);
        activePage = 0;
    }
}

void showActivePage() {
    if (activePage == 0 || activePage == 1) {
        platform::setactivepage(activePage);
        platform::setvisualpage(activePage);
    }
}

}  // namespace torvex
