/*
 * Checks the key queue that feedKeyWord fills and that kbhit and readKeyWord serve. Keys leave in
 * the order they came, kbhit looks without taking, and readKeyWord on an empty queue keeps pumping
 * the front end until a key arrives. Once the queue is full, new keys are lost rather than old
 * ones.
 */
#include "platform/keyboard.h"
#include "input_fixture.h"

namespace platform {
namespace {

TEST(KeyWord, HoldsTheScanCodeHighAndTheCharacterLow) {
    // Scan code 0x01 goes in the high byte and 27, which is 0x1B, in the low one.
    EXPECT_EQ(keyWord(scanEsc, 27), 0x011B);
    EXPECT_EQ(keyWord(scanEnter, 13), 0x1C0D);
    EXPECT_EQ(keyWord(scanF1, 0), 0x3B00);
    EXPECT_EQ(keyWord(scanPgDn, 0), 0x5100);
}

TEST_F(InputTest, KeysComeOutInTheOrderTheyWereTyped) {
    EXPECT_FALSE(kbhit());
    feedKeyWord(0x1E61);
    feedKeyWord(0x4800);
    feedKeyWord(0x1C0D);
    EXPECT_TRUE(kbhit());
    EXPECT_TRUE(kbhit()) << "testing for a key does not take it";
    EXPECT_EQ(readKeyWord(), 0x1E61);
    EXPECT_EQ(readKeyWord(), 0x4800);
    EXPECT_EQ(readKeyWord(), 0x1C0D);
    EXPECT_FALSE(kbhit());
}

TEST_F(InputTest, ReadingWaitsForTheNextKeyPollingTheFrontEnd) {
    device.onPump[25] = [] { feedKeyWord(0x3920); };
    EXPECT_EQ(readKeyWord(), 0x3920);
    EXPECT_EQ(device.waitingFlags.size(), 25u);
    EXPECT_TRUE(device.waitingFlags[20]) << "a blocked read is a wait";
}

TEST_F(InputTest, AFullBufferDropsFurtherKeysAndKeepsTheFirst) {
    for (int i = 0; i < 100; ++i) {
        feedKeyWord(static_cast<std::uint16_t>(0x0200 + i));
    }
    int count = 0;
    std::uint16_t expected = 0x0200;
    while (kbhit()) {
        // Counting up from 0x0200 shows that the kept keys are the earliest, without gaps.
        ASSERT_EQ(readKeyWord(), expected++);
        ++count;
    }
    EXPECT_GE(count, 15) << "at least what the BIOS buffer held";
    EXPECT_LT(count, 100);
}

}  // namespace
}  // namespace platform
