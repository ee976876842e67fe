// The state behind the graphics operations, and what front ends and tests
// read of it: the pixels of both pages and which page is shown.
#pragma once

#include <array>
#include <cstdint>

#include "platform/graphics.h"

namespace platform {

using PagePixels = std::array<std::uint8_t, screenWidth * screenHeight>;

// Absolute screen rectangle, inclusive.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = screenWidth - 1;
    int bottom = screenHeight - 1;
};

struct SurfaceState {
    std::array<PagePixels, pageCount> pages{};
    int activePage = 0;
    int visualPage = 0;
    ScreenRect viewport;
    bool clip = true;
    ScreenRect clipRect;  // where pixels may be set: the viewport, or the screen without clipping
    int color = white;
    FillSettings fill;
    int currentX = 0;  // viewport-relative
    int currentY = 0;
    // Bumped by every pixel-changing call on a page; lets a front end see
    // whether the shown page needs presenting again.
    std::array<std::uint64_t, pageCount> pageVersion{};
    // Bumped by every pixel-changing call and every page change: the idle
    // rule watches it.
    std::uint64_t drawCount = 0;
    std::uint64_t flipCount = 0;  // setvisualpage calls
};

extern SurfaceState surface;

// Back to the state graphics mode starts in: both pages black, page 0
// drawn and shown, the whole screen as viewport, white drawing color.
void resetSurface();

// Records that the drawing page changes; every drawing call makes it
// once, whether or not clipping leaves a pixel to set.
void noteDrawing();

// Viewport-relative plotting; these clip.  Drawing code goes through them
// and never writes the page arrays directly.  They take 64-bit
// coordinates so that a shape near the ends of the int range can be
// offset by the viewport and its own extent without overflowing.
void plot(long long x, long long y, int color);
void horizontalSpan(long long x1, long long x2, long long y, int color);

inline std::uint8_t* drawingPageData() {
    return surface.pages[static_cast<std::size_t>(surface.activePage)].data();
}
inline const PagePixels& pagePixels(int page) {
    return surface.pages[static_cast<std::size_t>(page & 1)];
}
inline const PagePixels& shownPixels() {
    return pagePixels(surface.visualPage);
}

}  // namespace platform
