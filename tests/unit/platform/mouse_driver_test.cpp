/*
 * Checks how fed motion, positions and button changes reach the program through its handler and
 * through mouseReadMotion. Tests feed events, then poll, then look at reports, where
 * recordingHandler stores its calls. Motion and presses come through with any of the polls used
 * here, but a release is held until mousePollButtons has run with the button down. This keeps a
 * fast click from vanishing between two looks at the buttons.
 */
#include "platform/mouse_driver.h"
#include "input_fixture.h"
#include "platform/keyboard.h"

namespace platform {
namespace {

// What the program's handler keeps.
struct Report {
    std::uint16_t conditions, buttons;
    std::int16_t x, y;
    bool operator==(const Report&) const = default;
};

// Shared by the tests because the handler is a plain function with no object to write to; it must
// be emptied before each use.
std::vector<Report> reports;

void recordingHandler(std::uint16_t conditions, std::uint16_t buttons, std::int16_t x,
                      std::int16_t y) {
    reports.push_back({conditions, buttons, x, y});
}

class MouseTest : public InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        reports.clear();
        // A failed reset ends the set-up here and the test body does not run, so MouseTest needs a
        // mouse to be present.
        ASSERT_EQ(mouseReset(), -1);
        mouseSetHandler(31, recordingHandler);
    }

    // The button state the handler last reported.
    static std::uint16_t buttons() { return reports.empty() ? 0 : reports.back().buttons; }
};

TEST_F(InputTest, ResetReportsWhetherAMouseIsThere) {
    EXPECT_EQ(mouseReset(), -1);
    // Presence is looked at on each reset, so the answer changes from -1 to 0 without a fresh
    // input state.
    feedMousePresent(false);
    EXPECT_EQ(mouseReset(), 0);
}

TEST_F(MouseTest, MotionCountsAreSignedPicturePixelsAndReadingClearsThem) {
    feedMouseMotion(5, -3);
    feedMouseMotion(-12, -4);
    const MouseMotion first = mouseReadMotion();
    // Counts from separate feeds add up until read: 5 - 12 = -7 and -3 - 4 = -7.
    EXPECT_EQ(first.dx, -7);
    EXPECT_EQ(first.dy, -7);
    const MouseMotion second = mouseReadMotion();
    EXPECT_EQ(second.dx, 0);
    EXPECT_EQ(second.dy, 0);
}

TEST_F(MouseTest, TheHandlerGetsTheConditionsButtonsAndClampedPosition) {
    // The position starts at 320, 175, the middle of the screen, so this motion leads to 330, 195.
    feedMouseMotion(10, 20);
    kbhit();
    feedMouseButton(leftButtonBit, true);
    kbhit();
    // Looks at the buttons while the left one is down. It adds no report, but the release fed
    // below can then come through at the next look.
    mousePollButtons();
    feedMouseMotion(-1000, 1000);
    feedMouseButton(leftButtonBit, false);
    mousePollButtons();
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0], (Report{mouseMoved, 0, 330, 195}));
    EXPECT_EQ(reports[1], (Report{leftPressed, leftButtonBit, 330, 195}));
    // Motion is reported ahead of the release, so the button still shows as down. The position
    // stops at the edges: 330 - 1000 gives 0 and 195 + 1000 gives 349.
    EXPECT_EQ(reports[2], (Report{mouseMoved, leftButtonBit, 0, 349}));
    EXPECT_EQ(reports[3], (Report{leftReleased, 0, 0, 349}));
    // Counts are not bound by the screen edge.
    EXPECT_EQ(mouseReadMotion().dx, 10 - 1000);
}

// A pointer that reports where it points: the driver goes there, from the
// position the program last set, and counts the way as motion; points off
// the screen count to its edge.
TEST_F(MouseTest, APositionMovesTheDriverThereAndCountsTheWay) {
    // Setting the position makes no report and counts no motion. The way is then measured from
    // here: 130 - 100 = 30 and 40 - 50 = -10.
    mouseSetPosition(100, 50);
    feedMousePosition(130, 40);
    kbhit();
    const MouseMotion motion = mouseReadMotion();
    EXPECT_EQ(motion.dx, 30);
    EXPECT_EQ(motion.dy, -10);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (Report{mouseMoved, 0, 130, 40}));

    feedMousePosition(-20, 400);
    kbhit();
    EXPECT_EQ(reports.back(), (Report{mouseMoved, 0, 0, 349}));
    // The target is clamped to column 0 before the way is measured, so the count is 0 - 130 and
    // not -150.
    EXPECT_EQ(mouseReadMotion().dx, -130);
    // The same point again is no motion.
    feedMousePosition(0, 349);
    kbhit();
    EXPECT_EQ(reports.size(), 2u);
    // A position set by the program is clamped too, to 639, 0, so pointing there afterwards is no
    // motion.
    mouseSetPosition(700, -5);
    feedMousePosition(639, 0);
    EXPECT_EQ(mouseReadMotion().dx, 0);
}

TEST_F(MouseTest, TheCallMaskSelectsConditionsAndMaskZeroRemovesTheHandler) {
    mouseSetHandler(rightPressed | rightReleased, recordingHandler);
    // Motion is fed as well but is not in the mask, so the press must be the sole report.
    feedMouseMotion(1, 1);
    feedMouseButton(rightButtonBit, true);
    mousePollButtons();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].conditions, rightPressed);
    EXPECT_EQ(reports[0].buttons, rightButtonBit);

    // The mask alone decides: the handler passed here is a real one. The button was already seen
    // down, so the release below would otherwise be reported.
    mouseSetHandler(0, recordingHandler);
    feedMouseButton(rightButtonBit, false);
    mousePollButtons();
    mousePollButtons();
    EXPECT_EQ(reports.size(), 1u);
}

// A press and its release that arrive together: the program, reading the
// buttons afresh, must see the press before the release.
// A press and its release that arrive together: the program, reading the
// buttons afresh, must see the press before the release.
TEST_F(MouseTest, AQuickClickIsSeenAsAPress) {
    feedMouseButton(leftButtonBit, true);
    feedMouseButton(leftButtonBit, false);
    mousePollButtons();
    EXPECT_EQ(buttons(), leftButtonBit) << "the first look at the buttons sees the press";
    mousePollButtons();
    EXPECT_EQ(buttons(), 0) << "the release comes with the next look";
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].conditions, leftReleased);
}

TEST_F(MouseTest, AReleaseWaitsUntilTheButtonsAreReadWithTheButtonDown) {
    feedMouseButton(rightButtonBit, true);
    feedMouseButton(rightButtonBit, false);
    // However many other polls go by, they do not count as a look at the buttons.
    for (int i = 0; i < 10; ++i) {
        kbhit();
        mouseReadMotion();
    }
    EXPECT_EQ(buttons(), rightButtonBit) << "polls that do not read the buttons keep the press";
    mousePollButtons();
    kbhit();
    mouseReadMotion();
    EXPECT_EQ(buttons(), rightButtonBit) << "other polls after the look still keep it";
    mousePollButtons();
    EXPECT_EQ(buttons(), 0);
}

TEST_F(MouseTest, ADoubleClickGivesTwoPressesInOrder) {
    for (int i = 0; i < 2; ++i) {
        feedMouseButton(leftButtonBit, true);
        feedMouseButton(leftButtonBit, false);
    }
    std::vector<std::uint16_t> seen;
    // Four changes are queued and each look gives out one, so press, release, press, release take
    // four looks. The last two looks show that nothing is repeated.
    for (int i = 0; i < 6; ++i) {
        mousePollButtons();
        seen.push_back(buttons());
    }
    EXPECT_EQ(seen, (std::vector<std::uint16_t>{1, 0, 1, 0, 0, 0}));
    ASSERT_EQ(reports.size(), 4u);
}

TEST_F(MouseTest, AButtonHeldAcrossPollsIsReleasedAtTheNextLook) {
    feedMouseButton(leftButtonBit, true);
    for (int i = 0; i < 5; ++i) {
        mousePollButtons();
        ASSERT_EQ(buttons(), leftButtonBit);
    }
    feedMouseButton(leftButtonBit, false);
    mousePollButtons();
    EXPECT_EQ(buttons(), 0) << "the press was seen long ago, so the release is not held";
}

TEST_F(MouseTest, BothButtonsAreReportedTogether) {
    feedMouseButton(leftButtonBit, true);
    feedMouseButton(rightButtonBit, true);
    // Presses of different buttons do not wait for each other; one look delivers both.
    mousePollButtons();
    EXPECT_EQ(buttons(), leftButtonBit | rightButtonBit);
}

TEST_F(InputTest, WithoutAMouseNothingIsReported) {
    feedMousePresent(false);
    // InputTest is used because MouseTest insists on a mouse, and its set-up does not empty the
    // reports left by an earlier test.
    reports.clear();
    EXPECT_EQ(mouseReset(), 0);
    mouseSetHandler(31, recordingHandler);
    feedMouseMotion(3, 3);
    feedMouseButton(leftButtonBit, true);
    mousePollButtons();
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(mouseReadMotion().dx, 0);
}

}  // namespace
}  // namespace platform
