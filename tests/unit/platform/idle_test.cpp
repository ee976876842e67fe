/*
 * Checks when the front end is told that the program is merely waiting. The tests issue polls such
 * as kbhit, mouseReadMotion and endRequested, and the fixture's device records the flag passed
 * with each pump. Polls of different kinds add up to one run, while drawing, a page change or
 * arriving input starts the run over. The last test looks at the end request instead, which stays
 * set once fed.
 */
#include <algorithm>

#include "input_fixture.h"
#include "platform/end_requests.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"

namespace platform {
namespace {

TEST_F(InputTest, TheProgramIsWaitingAfterEnoughPollsInARowWithoutDrawing) {
    const int polls = 2 * waitingAfterPolls - 1;
    for (int i = 0; i < polls; ++i) {
        i % 2 == 0 ? (void)kbhit() : (void)mouseReadMotion();
    }
    // With a threshold of 5 there are 9 polls: four flags are false, then the fifth and those
    // after it are true.
    std::vector<bool> expected(polls, true);
    std::fill_n(expected.begin(), waitingAfterPolls - 1, false);
    EXPECT_EQ(device.waitingFlags, expected);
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
    // The flag is recorded before the key is fed, so the pump that brings the key still counts as
    // waiting. With a threshold of 5, pumps 5 to 7 are true and 8 and 9 are false.
    const int arrival = waitingAfterPolls + 2;
    device.onPump[arrival] = [] { feedKeyWord(keyWord(scanEnter, 13)); };
    for (int i = 0; i < arrival + 2; ++i) {
        endRequested();
    }
    std::vector<bool> expected(arrival + 2, false);
    std::fill(expected.begin() + waitingAfterPolls - 1, expected.begin() + arrival, true);
    EXPECT_EQ(device.waitingFlags, expected);
}

TEST_F(InputTest, TheEndRequestIsKeptUntilTheProgramEnds) {
    EXPECT_FALSE(endRequested());
    // The first call used pump 1, so the request arrives during the second call; the third gets no
    // new one.
    device.onPump[2] = [] { feedEndRequest(); };
    EXPECT_TRUE(endRequested());
    EXPECT_TRUE(endRequested());
}

}  // namespace
}  // namespace platform
