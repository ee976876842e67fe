#include "platform/surface.h"

#include <algorithm>

namespace platform {

SurfaceState surface;

void resetSurface() {
    for (auto& page : surface.pages) {
        page.fill(black);
    }
    const std::uint64_t draws = surface.drawCount;
    const std::uint64_t flips = surface.flipCount;
    const auto versions = surface.pageVersion;
    surface = SurfaceState{};
    // The counters only ever grow, so watchers never miss a change.
    surface.drawCount = draws + 1;
    surface.flipCount = flips;
    surface.pageVersion = versions;
    for (auto& version : surface.pageVersion) {
        ++version;
    }
}

void noteDrawing() {
    ++surface.drawCount;
    ++surface.pageVersion[static_cast<std::size_t>(surface.activePage)];
}

namespace {

std::uint8_t* row(int absoluteY) {
    auto& page = surface.pages[static_cast<std::size_t>(surface.activePage)];
    return page.data() + static_cast<std::ptrdiff_t>(absoluteY) * screenWidth;
}

}  // namespace

void plot(int x, int y, int color) {
    const int ax = surface.viewport.left + x;
    const int ay = surface.viewport.top + y;
    const ScreenRect& c = surface.clipRect;
    if (ax < c.left || ax > c.right || ay < c.top || ay > c.bottom) {
        return;
    }
    row(ay)[ax] = static_cast<std::uint8_t>(color & 15);
}

void horizontalSpan(int x1, int x2, int y, int color) {
    const ScreenRect& c = surface.clipRect;
    const int ay = surface.viewport.top + y;
    if (ay < c.top || ay > c.bottom) {
        return;
    }
    const int from = std::max(surface.viewport.left + std::min(x1, x2), c.left);
    const int to = std::min(surface.viewport.left + std::max(x1, x2), c.right);
    if (from > to) {
        return;
    }
    std::fill(row(ay) + from, row(ay) + to + 1, static_cast<std::uint8_t>(color & 15));
}

}  // namespace platform
