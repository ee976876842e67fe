// Graphics mode, pages, viewport and the drawing state.
#include <algorithm>
#include <string>

#include "platform/front_end.h"
#include "platform/graphics.h"
#include "platform/surface.h"

namespace platform {
namespace {

struct ModeState {
    int result = grOk;
    std::string failure;  // the display's reason for the last failed start
};

ModeState mode;

bool validPage(int page) {
    return page >= 0 && page < pageCount;
}

void fillViewport(int color) {
    const ScreenRect& v = surface.viewport;
    for (int y = 0; y <= v.bottom - v.top; ++y) {
        horizontalSpan(0, v.right - v.left, y, color);
    }
}

}  // namespace

void initgraph() {
    resetSurface();
    FrontEnd* display = frontEnd();
    mode.failure = display != nullptr ? display->open() : std::string{};
    mode.result = mode.failure.empty() ? grOk : grNotDetected;
}

// Like the library, reading the result resets it.
int graphresult() {
    const int result = mode.result;
    mode.result = grOk;
    return result;
}

std::string grapherrormsg(int code) {
    switch (code) {
        case grOk:
            return "No error";
        case grNotDetected:
            return mode.failure.empty() ? "Graphics hardware not detected"
                                        : "Cannot open window: " + mode.failure;
        default:
            return "Graphics error (" + std::to_string(code) + ")";
    }
}

void closegraph() {
    if (FrontEnd* display = frontEnd()) {
        display->close();
    }
}

void setactivepage(int page) {
    if (!validPage(page)) {
        return;
    }
    surface.activePage = page;
    ++surface.drawCount;
}

void setvisualpage(int page) {
    if (!validPage(page)) {
        return;
    }
    surface.visualPage = page;
    ++surface.drawCount;
    ++surface.flipCount;
    if (FrontEnd* display = frontEnd()) {
        display->pageShown();
    }
}

void cleardevice() {
    noteDrawing();
    auto& page = surface.pages[static_cast<std::size_t>(surface.activePage)];
    page.fill(black);
    surface.currentX = 0;
    surface.currentY = 0;
}

// Out-of-screen or inverted viewports are refused, as the library did.
void setviewport(int left, int top, int right, int bottom, bool clip) {
    if (left < 0 || top < 0 || right >= screenWidth || bottom >= screenHeight || left > right ||
        top > bottom) {
        return;
    }
    surface.viewport = ScreenRect{left, top, right, bottom};
    surface.clip = clip;
    surface.clipRect = clip ? surface.viewport : ScreenRect{};
    surface.currentX = 0;
    surface.currentY = 0;
}

void clearviewport() {
    noteDrawing();
    // The viewport itself is cleared even when clipping is off.
    const ScreenRect saved = surface.clipRect;
    surface.clipRect = surface.viewport;
    fillViewport(black);
    surface.clipRect = saved;
    surface.currentX = 0;
    surface.currentY = 0;
}

void setcolor(int color) {
    surface.color = color & 15;
}
int getcolor() {
    return surface.color;
}

void setfillstyle(int pattern, int color) {
    surface.fill.pattern = pattern;
    surface.fill.color = color & 15;
}

FillSettings getfillsettings() {
    return surface.fill;
}

int getmaxx() {
    return screenWidth - 1;
}
int getmaxy() {
    return screenHeight - 1;
}

// The 640x350 mode's pixels are taller than wide: 350 lines fill the
// height of a 4:3 monitor.
void getaspectratio(int& xasp, int& yasp) {
    xasp = 7750;
    yasp = 10000;
}

}  // namespace platform
