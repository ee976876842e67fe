// A fresh graphics surface for drawing tests, with no display behind it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/graphics.h"
#include "platform/surface.h"

namespace torvex::testing {

class SurfaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::initgraph();
        platform::resetSurface();
    }
    void TearDown() override { platform::closegraph(); }

    static std::uint8_t pixel(int x, int y) {
        return platform::pagePixels(platform::surface.activePage)[y * platform::screenWidth + x];
    }

    // True when every pixel of the inclusive rectangle has the color.
    static bool allOf(int left, int top, int right, int bottom, int color) {
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                if (pixel(x, y) != color) {
                    return false;
                }
            }
        }
        return true;
    }

    // True when the band around (x, y) on the drawing page looks exactly
    // like the platform's own rendering of expected in color on the
    // background color: nothing missing, nothing more in the two columns
    // either side of it.
    static bool showsText(int x, int y, int color, std::string_view expected, int background) {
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
};

}  // namespace torvex::testing
