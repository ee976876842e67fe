// A fresh graphics mode for each test, with no display behind it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

#include "platform/front_end.h"
#include "platform/graphics.h"
#include "platform/surface.h"

namespace platform {

using PixelSet = std::set<std::pair<int, int>>;

class SurfaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setFrontEnd(nullptr);
        initgraph();
    }
};

// Absolute screen coordinates on the drawing page.
inline int pixel(int x, int y) {
    return pagePixels(surface.activePage)[static_cast<std::size_t>(y) * screenWidth +
                                          static_cast<std::size_t>(x)];
}

// Every pixel of the drawing page that is not black.
inline PixelSet litPixels() {
    PixelSet lit;
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            if (pixel(x, y) != black) {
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

}  // namespace platform
