// What start-up keeps for the rest of the program.
#include "menu/startup.h"

#include <gtest/gtest.h>

#include "colors/color_table.h"
#include "menu/menu_state.h"
#include "mouse/ball.h"
#include "mouse/mouse.h"
#include "platform/front_end.h"
#include "platform/surface.h"
#include "spiral/params.h"
#include "ui/screen.h"

namespace torvex {
namespace {

// Runs startUp() once for the whole suite and checks the globals and the device state it leaves
// behind. The tests share that one run and only read, so they do not depend on their order; a test
// that changed a global would end that. Input is reset before startUp(), and the mouse handler is
// removed once the last test is done.
class StartUp : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        platform::resetInput();
        startUp();
    }
    static void TearDownTestSuite() { removeMouseHandler(); }
};

TEST_F(StartUp, KeepsTheScreenFiguresAndThePreviewScale) {
    EXPECT_EQ(screenMaxX, 639);
    EXPECT_EQ(screenMaxY, 349);
    // truncate(150 x 7750 / 10000) = truncate(116.25)
    EXPECT_EQ(previewScale, 116);
    EXPECT_EQ(pgUpHalfWidth, 16);
    EXPECT_EQ(pgDnHalfWidth, 16);
}

TEST_F(StartUp, SetsTheDefaultsAndCopiesTheColorRows) {
    EXPECT_EQ(spiralParams.fileName, "TRVX");
    EXPECT_EQ(spiralParams.outerColor, 81);
    EXPECT_EQ(spiralParams.middleColor, 107);
    EXPECT_EQ(spiralParams.innerColor, 33);
    // Compared with the table's own row, so new color values in the table need no change here; the
    // indexes above are fixed.
    EXPECT_EQ(spiralParams.outerRgbf, ColorTable[81].rgbf);
    EXPECT_EQ(spiralParams.middleRgbf, ColorTable[107].rgbf);
    EXPECT_EQ(spiralParams.innerRgbf, ColorTable[33].rgbf);
    ASSERT_NE(editBuffer, nullptr);
}

TEST_F(StartUp, LeavesPageOneDrawnAndShownWithTheBallInTheMenuColumn) {
    EXPECT_TRUE(graphicsOpen);
    EXPECT_EQ(activePage, 1);
    // The program's own page number and the device's must agree, and the page drawn on is also the
    // visible one.
    EXPECT_EQ(platform::surface.activePage, 1);
    EXPECT_EQ(platform::surface.visualPage, 1);
    EXPECT_TRUE(mousePresent);
    EXPECT_TRUE(ballShown());
    EXPECT_EQ(ballX, 15);
    EXPECT_EQ(ballY, 24);
    EXPECT_EQ(pickX, 15);
    EXPECT_EQ(pickY, 24);
    const BallCursor& ball = menuBall;
    EXPECT_EQ(ball.radius, 5);
    EXPECT_EQ(ball.outlineColor, 14);
    EXPECT_EQ(ball.fillColor, 4);
    EXPECT_EQ(ball.left, 0);
    EXPECT_EQ(ball.top, 19);
    EXPECT_EQ(ball.right, 262);
    EXPECT_EQ(ball.bottom, 302);
}

}  // namespace
}  // namespace torvex
