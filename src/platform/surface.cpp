/*
 * Writes pixels into the active page as color numbers 0 to 15, one byte each. Coordinates arrive
 * relative to the viewport, are shifted to absolute screen positions and held to clipRect before
 * memory is addressed. Setting pixels leaves the counters alone; noteDrawing raises them, so a
 * drawing operation has to call it as well.
 */
#include "platform/surface.h"

#include <algorithm>

namespace platform {

SurfaceState surface;

void resetSurface() {
    for (auto& page : surface.pages) {
        page.fill(black);
    }
    // Kept aside because the assignment below would set the counters back to zero.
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
    return drawingPageData() + static_cast<std::ptrdiff_t>(absoluteY) * screenWidth;
}

}  // namespace

void plot(long long x, long long y, int color) {
    const long long ax = surface.viewport.left + x;
    const long long ay = surface.viewport.top + y;
    const ScreenRect& c = surface.clipRect;
    if (ax < c.left || ax > c.right || ay < c.top || ay > c.bottom) {
        return;
    }
    // The clip test bounds ay, so narrowing it to int loses nothing.
    row(static_cast<int>(ay))[ax] = static_cast<std::uint8_t>(color & 15);
}

void horizontalSpan(long long x1, long long x2, long long y, int color) {
    const ScreenRect& c = surface.clipRect;
    const long long ay = surface.viewport.top + y;
    if (ay < c.top || ay > c.bottom) {
        return;
    }
    const long long from = std::max<long long>(surface.viewport.left + std::min(x1, x2), c.left);
    const long long to = std::min<long long>(surface.viewport.left + std::max(x1, x2), c.right);
    if (from > to) {
        return;
    }
    std::uint8_t* const pixels = row(static_cast<int>(ay));
    // The end is inclusive, hence the + 1: a span from 3 to 5 sets three pixels.
    std::fill(pixels + from, pixels + to + 1, static_cast<std::uint8_t>(color & 15));
}

}  // namespace platform
