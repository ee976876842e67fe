/*
 * Feeds motion and button changes to the mouse driver and checks what reaches mouseState,
 * readButtons and the motion counters. The globals mouseState and fatalCleanup are shared, so the
 * fixture resets them before each test and removes the handler afterwards. Tests of events call
 * initMouse before feeding any, and look at mouseState after readButtons.
 */
#include "mouse/mouse.h"

#include <gtest/gtest.h>

#include "base/fatal.h"
#include "platform/front_end.h"
#include "platform/mouse_driver.h"

namespace torvex {
namespace {

class MouseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::resetInput();
        platform::feedMousePresent(true);
        mouseState = MouseState{};
        // Cleared so that a pointer found here later was put there by the test's own initMouse.
        fatalCleanup = FatalCleanup{};
    }
    void TearDown() override {
        removeMouseHandler();
        // One test takes the mouse away; this gives it back for whatever runs next.
        platform::feedMousePresent(true);
    }
};

TEST_F(MouseTest, WithoutADriverNothingIsInstalled) {
    platform::feedMousePresent(false);
    EXPECT_FALSE(initMouse());
    EXPECT_EQ(fatalCleanup.removeMouseHandler, nullptr);
}

TEST_F(MouseTest, HandlerStoresEveryEventAndFatalRemovesIt) {
    ASSERT_TRUE(initMouse());
    EXPECT_NE(fatalCleanup.removeMouseHandler, nullptr);

    platform::feedMouseMotion(7, -3);
    readButtons();
    EXPECT_EQ(mouseState.events, eventMoved);
    EXPECT_EQ(mouseState.buttons, 0);
    // The driver's pointer starts in the middle of the screen.
    EXPECT_EQ(mouseState.x, 320 + 7);
    EXPECT_EQ(mouseState.y, 175 - 3);

    platform::feedMouseButton(platform::rightButtonBit, true);
    EXPECT_EQ(readButtons(), rightButton);
    // The earlier eventMoved is gone: events holds the latest event, not a sum of them.
    EXPECT_EQ(mouseState.events, eventRightPressed);

    fatalCleanup.removeMouseHandler();
    // Zeroed first, so that a release still reaching the handler would show. The buttons keep
    // their old value for the same reason: nothing stores the release.
    mouseState.events = 0;
    platform::feedMouseButton(platform::rightButtonBit, false);
    readButtons();
    EXPECT_EQ(mouseState.events, 0);
    EXPECT_EQ(mouseState.buttons, rightButton);
}

TEST_F(MouseTest, ButtonsAreAStateReadAfreshOnEveryLook) {
    ASSERT_TRUE(initMouse());
    // A click that arrives in one go is still seen down once.
    platform::feedMouseButton(platform::leftButtonBit, true);
    platform::feedMouseButton(platform::leftButtonBit, false);
    EXPECT_EQ(readButtons() & bothButtons, leftButton);
    EXPECT_EQ(readButtons() & bothButtons, 0);
    EXPECT_EQ(mouseState.events, eventLeftReleased);
}

TEST_F(MouseTest, MotionCountersResetOnReading) {
    ASSERT_TRUE(initMouse());
    platform::feedMouseMotion(-4, -9);
    const MotionCounts first = readMotionCounters();
    EXPECT_EQ(first.dx, -4);
    EXPECT_EQ(first.dy, -9);
    const MotionCounts second = readMotionCounters();
    EXPECT_EQ(second.dx, 0);
    EXPECT_EQ(second.dy, 0);
}

}  // namespace
}  // namespace torvex
