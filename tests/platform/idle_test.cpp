/*
 * Polls the keyboard, mouse and end request with and without drawing in between, and checks the
 * waiting flags the device records. A run of quiet polls turns the flag on at the fourth; drawing,
 * a page change or arriving input starts the run again.
 */
#include <algorithm>

#include "input_fixture.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/session.h"

namespace platform {
namespace {

// The two kinds of poll alternate, so the run has to be counted across both: polls 1 to 3 are
// busy, 4 to 7 waiting.
TEST_F(InputTest, TheProgramIsWaitingAfterFourPollsInARowWithoutDrawing) {
    for (int i = 0; i < 7; ++i) {
        i % 2 == 0 ? (void)kbhit() : (void)mouseReadMotion();
    }
    EXPECT_EQ(device.waitingFlags,
              (std::vector<bool>{false, false, false, true, true, true, true}));
}

TEST_F(InputTest, DrawingBetweenPollsKeepsTheProgramBusy) {
    for (int i = 0; i < 20; ++i) {
        kbhit();
        mousePollButtons();
        line(0, 0, 5, 5);
    }
    for (const bool waiting : device.waitingFlags) {
        ASSERT_FALSE(waiting);
    }
}

// Page changes count as drawing: an animation that only flips between two
// polls is still busy.
TEST_F(InputTest, APageChangeCountsAsDrawing) {
    for (int i = 0; i < 8; ++i) {
        kbhit();
        setactivepage(i % 2);
        setvisualpage(1 - i % 2);
    }
    EXPECT_EQ(std::count(device.waitingFlags.begin(), device.waitingFlags.end(), true), 0);
    EXPECT_EQ(device.pagesShown, 8);
}

TEST_F(InputTest, ArrivingInputEndsTheWait) {
    // The key is 6 for the sixth poll, counted from 1: its flag is still true because the input
    // arrives during it, and the next two are false.
    device.onPump[6] = [] { feedKeyWord(keyWord(scanEnter, 13)); };
    for (int i = 0; i < 8; ++i) {
        endRequested();
    }
    EXPECT_EQ(device.waitingFlags,
              (std::vector<bool>{false, false, false, true, true, true, false, false}));
}

TEST_F(InputTest, TheEndRequestIsKeptUntilTheProgramEnds) {
    EXPECT_FALSE(endRequested());
    device.onPump[2] = [] { feedEndRequest(); };
    EXPECT_TRUE(endRequested());
    // Asking again, with no new request fed, shows that reading the request does not clear it.
    EXPECT_TRUE(endRequested());
}

}  // namespace
}  // namespace platform
