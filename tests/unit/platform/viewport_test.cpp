/*
 * Draws lines and bars through different viewports and compares the complete set of lit pixels
 * with an expected set. Drawing calls take coordinates relative to the current viewport, while
 * litPixels and pixel answer in screen coordinates, so the expectations add the viewport's corner.
 * The random lines are drawn twice, first on the full screen as a reference and then through a
 * small clipping viewport.
 */
#include <random>

#include "support/surface_fixture.h"

namespace platform {

using torvex::testing::litPixels;
using torvex::testing::pixel;
using torvex::testing::PixelSet;
using torvex::testing::rectangleSet;
using torvex::testing::SurfaceTest;
namespace {

TEST_F(SurfaceTest, DrawingIsRelativeToTheViewportOrigin) {
    setviewport(100, 50, 199, 149, true);
    setcolor(red);
    line(0, 0, 0, 0);
    setfillstyle(solidFill, blue);
    bar(10, 10, 11, 11);
    EXPECT_EQ(pixel(100, 50), red);
    EXPECT_EQ(litPixels(), (PixelSet{{100, 50}, {110, 60}, {111, 60}, {110, 61}, {111, 61}}));
}

TEST_F(SurfaceTest, ClippingStopsDrawingAtTheViewportEdge) {
    setviewport(100, 50, 199, 149, true);
    setcolor(white);
    // On the screen this runs from x 80 to 250 at y 80, of which 100 to 199 is left.
    line(-20, 30, 150, 30);  // crosses both side edges
    setfillstyle(solidFill, green);
    bar(90, 90, 130, 130);  // hangs over the bottom-right corner
    PixelSet expected = rectangleSet(100, 80, 199, 80);
    const PixelSet corner = rectangleSet(190, 140, 199, 149);
    expected.insert(corner.begin(), corner.end());
    EXPECT_EQ(litPixels(), expected);
}

TEST_F(SurfaceTest, WithoutClippingDrawingReachesPastTheViewportButNotPastTheScreen) {
    setviewport(600, 300, 619, 319, false);
    setcolor(white);
    // The line would end at x 700. With clipping off it passes the viewport's right edge at 619
    // and stops at the last screen column, 639.
    line(0, 0, 100, 0);
    EXPECT_EQ(litPixels(), rectangleSet(600, 300, 639, 300));
}

// A clipped line sets exactly the pixels of the unclipped line that lie in
// the viewport: clipping never bends a line.
TEST_F(SurfaceTest, ClippedLinesAreTheUnclippedLinesCutToTheViewport) {
    const int left = 284, top = 37, right = 621, bottom = 285;
    std::mt19937 random(3);
    std::uniform_int_distribution<int> xs(-400, 800), ys(-300, 600);
    for (int i = 0; i < 200; ++i) {
        const int x1 = xs(random), y1 = ys(random), x2 = xs(random), y2 = ys(random);
        setviewport(0, 0, screenWidth - 1, screenHeight - 1, true);
        cleardevice();
        // Adding left and top gives the same screen end points as the viewport-relative call
        // below, so both calls describe one line.
        line(x1 + left, y1 + top, x2 + left, y2 + top);
        PixelSet expected;
        for (const auto& [x, y] : litPixels()) {
            if (x >= left && x <= right && y >= top && y <= bottom) {
                expected.emplace(x, y);
            }
        }
        cleardevice();
        setviewport(left, top, right, bottom, true);
        line(x1, y1, x2, y2);
        ASSERT_EQ(litPixels(), expected) << x1 << "," << y1 << " " << x2 << "," << y2;
    }
}

TEST_F(SurfaceTest, ClearViewportClearsOnlyTheViewportAndCleardeviceTheWholePage) {
    setfillstyle(solidFill, lightGray);
    bar(0, 0, getmaxx(), getmaxy());
    setviewport(284, 37, 621, 285, true);
    moveto(40, 40);
    clearviewport();
    // Viewport bounds are inclusive: 621 - 284 + 1 = 338 columns and 285 - 37 + 1 = 249 rows turn
    // black, leaving 139838 of 224000 pixels lit.
    EXPECT_EQ(litPixels().size(), 640u * 350u - 338u * 249u);
    EXPECT_EQ(pixel(283, 37), lightGray);
    EXPECT_EQ(pixel(284, 37), black);
    EXPECT_EQ(pixel(621, 285), black);
    EXPECT_EQ(pixel(622, 285), lightGray);
    EXPECT_EQ(surface.currentX, 0);

    moveto(40, 40);
    cleardevice();
    EXPECT_TRUE(litPixels().empty());
    EXPECT_EQ(surface.currentX, 0);
    EXPECT_EQ(surface.currentY, 0);
}

TEST_F(SurfaceTest, ScreenSizeAndAspectRatioAreThoseOfThe640x350Mode) {
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), 349);
    int xasp = 0, yasp = 0;
    getaspectratio(xasp, yasp);
    EXPECT_EQ(xasp, 7750);
    EXPECT_EQ(yasp, 10000);
    // 150 * 7750 / 10000 is 116.25, which the cast cuts to 116.
    EXPECT_EQ(static_cast<int>(150.0 * xasp / yasp), 116);
}

}  // namespace
}  // namespace platform
