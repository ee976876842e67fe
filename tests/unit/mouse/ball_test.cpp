#include "mouse/ball.h"

#include <gtest/gtest.h>

#include "mouse/mouse.h"
#include "platform/front_end.h"
#include "platform/graphics.h"
#include "platform/surface.h"

namespace torvex {
namespace {

// The menu's ball in the menu column.
class BallTest : public ::testing::Test {
  protected:
    BallCursor ball{5, 0, 0, 0, 0, platform::yellow, platform::red};

    void SetUp() override {
        platform::initgraph();
        platform::resetSurface();
        platform::resetInput();
        platform::feedMousePresent(true);
        mouseState = MouseState{};
        ASSERT_TRUE(initMouse());
        setBallLimits(0, 19, 262, 302, ball);
        initBall(ball);
    }
    void TearDown() override {
        removeMouseHandler();
        platform::closegraph();
    }

    static std::uint8_t pixel(int x, int y) {
        return platform::pagePixels(platform::surface.activePage)[y * platform::screenWidth + x];
    }
    static platform::PagePixels page() {
        return platform::pagePixels(platform::surface.activePage);
    }

    // A background that shows any pixel left behind.
    static void paintBackground() {
        platform::setfillstyle(platform::solidFill, platform::lightGray);
        platform::bar(0, 0, 300, 320);
        platform::setfillstyle(platform::solidFill, platform::blue);
        platform::bar(0, 0, 300, 30);
    }
};

TEST_F(BallTest, PlacingConfinesToTheRectangleOnePixelInside) {
    struct Case {
        int x, y, expectedX, expectedY;
    };
    const Case cases[] = {
        {300, 24, 256, 24},    // past the right edge: right - R - 1
        {-3, 400, 6, 296},     // past the left and the bottom edge
        {5, 24, 5, 24},        // exactly at left + R is inside
        {257, 297, 257, 297},  // exactly at right - R and bottom - R
        {100, 23, 100, 25},    // above the top: top + R + 1
        {100, 298, 100, 296},
    };
    for (const Case& c : cases) {
        placeBall(c.x, c.y, true, ball);
        EXPECT_EQ(ballX, c.expectedX) << c.x << "," << c.y;
        EXPECT_EQ(ballY, c.expectedY) << c.x << "," << c.y;
    }
}

TEST_F(BallTest, InANarrowRectangleTheLeftAndTopEdgesWin) {
    // Only one edge is tested per axis, so a point before the left edge ends
    // up past the right one and a point past the right edge before the left.
    setBallLimits(100, 100, 104, 104, ball);
    placeBall(50, 50, false, ball);
    EXPECT_EQ(ballX, 106);
    EXPECT_EQ(ballY, 106);
    placeBall(200, 200, false, ball);
    EXPECT_EQ(ballX, 98);
    EXPECT_EQ(ballY, 98);
}

TEST_F(BallTest, IsARedDiscInAYellowRingWithItsRimInTheDrawingColor) {
    platform::setcolor(platform::green);
    placeBall(100, 100, true, ball);
    EXPECT_TRUE(ballShown());
    EXPECT_EQ(pixel(100, 100), platform::red);
    EXPECT_EQ(pixel(102, 98), platform::red);
    // The filled disc of radius 4 has its rim in the current color.
    EXPECT_EQ(pixel(104, 100), platform::green);
    EXPECT_EQ(pixel(100, 96), platform::green);
    for (const auto& [x, y] : {std::pair{105, 100}, {95, 100}, {100, 105}, {100, 95}}) {
        EXPECT_EQ(pixel(x, y), platform::yellow) << x << "," << y;
    }
    EXPECT_EQ(pixel(106, 100), platform::black);
    EXPECT_EQ(platform::getcolor(), platform::green);
    EXPECT_EQ(platform::getfillsettings().color, platform::white);
}

TEST_F(BallTest, MovingAndHidingLeaveNoTrace) {
    paintBackground();
    const platform::PagePixels before = page();
    placeBall(15, 24, true, ball);
    ASSERT_NE(page(), before);
    placeBall(40, 28, true, ball);
    placeBall(200, 200, true, ball);
    hideBall();
    EXPECT_FALSE(ballShown());
    EXPECT_EQ(page(), before);
}

TEST_F(BallTest, HidingTwiceRestoresOnce) {
    placeBall(100, 100, true, ball);
    hideBall();
    platform::setfillstyle(platform::solidFill, platform::magenta);
    platform::bar(90, 90, 110, 110);
    const platform::PagePixels drawn = page();
    hideBall();
    EXPECT_EQ(page(), drawn);
}

TEST_F(BallTest, PlacedWithoutShowSavesButDrawsNothing) {
    paintBackground();
    const platform::PagePixels before = page();
    placeBall(100, 100, false, ball);
    EXPECT_FALSE(ballShown());
    EXPECT_EQ(page(), before);
    hideBall();
    EXPECT_EQ(page(), before);
}

TEST_F(BallTest, FirstReadingTakesTheMousePositionEvenWithoutMotion) {
    mouseState.x = 50;
    mouseState.y = 60;
    EXPECT_TRUE(readBallMotion());
    EXPECT_EQ(ballX, 50);
    EXPECT_EQ(ballY, 60);
    EXPECT_FALSE(readBallMotion());
    EXPECT_EQ(ballX, 50);
    EXPECT_EQ(ballY, 60);
}

TEST_F(BallTest, TrackingFollowsTheMouseInsideTheRectangle) {
    placeBall(15, 24, true, ball);
    platform::feedMouseMotion(30, 10);
    trackBall(ball);
    EXPECT_EQ(ballX, 45);
    EXPECT_EQ(ballY, 34);
    EXPECT_EQ(pixel(45, 34), platform::red);
    EXPECT_NE(pixel(15, 24), platform::red);

    platform::feedMouseMotion(500, 0);
    trackBall(ball);
    EXPECT_EQ(ballX, 256);
}

// The ball tells the driver where it was put, by the program or pulled
// inside its rectangle, so a pointer's next position brings it right there.
TEST_F(BallTest, APointerPositionBringsTheBallWhereThePointerIs) {
    placeBall(15, 24, true, ball);
    platform::feedMousePosition(120, 200);
    trackBall(ball);
    EXPECT_EQ(ballX, 120);
    EXPECT_EQ(ballY, 200);
    EXPECT_EQ(pixel(120, 200), platform::red);

    platform::feedMousePosition(400, 200);  // outside the rectangle
    trackBall(ball);
    EXPECT_EQ(ballX, 256);
    platform::feedMousePosition(200, 100);
    trackBall(ball);
    EXPECT_EQ(ballX, 200);
    EXPECT_EQ(ballY, 100);

    placeBall(50, 60, true, ball);  // as an arrow key moves it
    platform::feedMousePosition(52, 61);
    trackBall(ball);
    EXPECT_EQ(ballX, 52);
    EXPECT_EQ(ballY, 61);
}

TEST_F(BallTest, HiddenBallOnlyAccumulatesTheMotionUnconfined) {
    placeBall(15, 24, true, ball);
    hideBall();
    const platform::PagePixels before = page();
    platform::feedMouseMotion(-40, 300);
    trackBall(ball);
    EXPECT_EQ(page(), before);
    EXPECT_EQ(ballX, -25);
    EXPECT_EQ(ballY, 324);
    placeBall(ballX, ballY, true, ball);
    EXPECT_EQ(ballX, 6);
    EXPECT_EQ(ballY, 296);
}

}  // namespace
}  // namespace torvex
