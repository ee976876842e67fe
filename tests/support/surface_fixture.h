// A fresh graphics surface for each drawing test, with no display behind
// it, and the checks of its drawing page.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string_view>
#include <utility>

#include "platform/front_end.h"
#include "platform/graphics.h"
#include "platform/surface.h"

namespace torvex::testing {

using PixelSet = std::set<std::pair<int, int>>;

// The color at absolute screen coordinates of the drawing page.
inline std::uint8_t pixel(int x, int y) {
    return platform::pagePixels(
        platform::surface.activePage)[static_cast<std::size_t>(y) * platform::screenWidth +
                                      static_cast<std::size_t>(x)];
}

// Every pixel of the drawing page that is not black.
inline PixelSet litPixels() {
    PixelSet lit;
    for (int y = 0; y < platform::screenHeight; ++y) {
        for (int x = 0; x < platform::screenWidth; ++x) {
            if (pixel(x, y) != platform::black) {
                lit.emplace(x, y);
            }
        }
    }
    return lit;
}

inline PixelSet rectangleSet(int left, int top, int right, int bottom) {
    PixelSet set;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            set.emplace(x, y);
        }
    }
    return set;
}

// True when every pixel of the inclusive rectangle has the color.
inline bool allOf(int left, int top, int right, int bottom, int color) {
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (pixel(x, y) != color) {
                return false;
            }
        }
    }
    return true;
}

// True when the band around (x, y) on the drawing page looks exactly like
// the platform's own rendering of expected in color on the background
// color: nothing missing, nothing more in the two columns either side of
// it.
inline bool showsText(int x, int y, int color, std::string_view expected, int background) {
    const int left = std::max(x - 2, 0);
    const int right = std::min(x + platform::textwidth(expected) + 1, platform::getmaxx());
    const int bottom = y + platform::textheight(expected) - 1;
    const platform::PagePixels drawn = platform::pagePixels(platform::surface.activePage);
    platform::setfillstyle(platform::solidFill, background);
    platform::bar(left, y, right, bottom);
    const int saved = platform::getcolor();
    platform::setcolor(color);
    platform::outtextxy(x, y, expected);
    platform::setcolor(saved);
    const platform::PagePixels& reference = platform::pagePixels(platform::surface.activePage);
    for (int row = y; row <= bottom; ++row) {
        for (int col = left; col <= right; ++col) {
            const int i = row * platform::screenWidth + col;
            if (drawn[i] != reference[i]) {
                return false;
            }
        }
    }
    return true;
}

class SurfaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setFrontEnd(nullptr);
        platform::initgraph();
    }
    void TearDown() override { platform::closegraph(); }
};

}  // namespace torvex::testing
