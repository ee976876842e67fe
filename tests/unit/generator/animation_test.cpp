// The driver's frame loop and its checks, in TEST mode so that nothing is
// written: how many frames a run draws and when it stops.
#include <algorithm>
#include <cmath>
#include <string>

#include "generator/animation.h"
#include "platform/end_requests.h"
#include "platform/front_end.h"
#include "platform/keyboard.h"
#include "run_fixture.h"
#include "spiral/geometry.h"

namespace torvex::testing {
namespace {

using AnimationTest = RunFixture;

TEST(TwistStep, IsOneSidesAngleSplitIntoTheFrames) {
    EXPECT_NEAR(computeTwistStep(10, 3), 0.209440, 5e-7);  // 12 degrees
    EXPECT_DOUBLE_EQ(computeTwistStep(1, 3), 2.0 * pi / 3.0);
    EXPECT_DOUBLE_EQ(computeTwistStep(1, 4), pi / 2.0);
    EXPECT_DOUBLE_EQ(computeTwistStep(4, 3), 30.0 * (pi / 180.0));
}

// Frames 0 to F are drawn: one flip to clear the preview, then one per
// frame.
TEST_F(AnimationTest, ARunDrawsFramesZeroToFAndReportsNoStop) {
    for (const int frames : {1, 2, 10}) {
        SCOPED_TRACE(frames);
        params.frames = static_cast<std::int16_t>(frames);
        const std::uint64_t before = flips();
        EXPECT_FALSE(generateSpiral(params));
        EXPECT_EQ(flips() - before, static_cast<std::uint64_t>(1 + frames + 1));
    }
}

// The largest frame count a 16-bit field holds: a 16-bit frame counter
// could never pass it.
TEST_F(AnimationTest, TheLoopEndsForTheLargestFrameCount) {
    params.frames = 32767;
    params.levels = 1;
    const std::uint64_t before = flips();
    EXPECT_FALSE(generateSpiral(params));
    EXPECT_EQ(flips() - before, 1u + 32768u);
}

TEST_F(AnimationTest, AKeyOrButtonBeforeTheRunDrawsNoFrame) {
    struct Case {
        const char* name;
        void (*press)();
    };
    const Case cases[] = {
        {"key", [] { platform::feedKeyWord(platform::keyWord(0x2D, 'x')); }},
        {"left button", [] { mouseState.buttons = leftButton; }},
        {"right button", [] { mouseState.buttons = rightButton; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.press();
        const std::uint64_t before = flips();
        EXPECT_TRUE(generateSpiral(params));
        EXPECT_EQ(flips() - before, 1u) << "only the clearing flip";
        EXPECT_TRUE(
            platform::surface.viewport.left == 0 && platform::surface.viewport.right == 639 &&
            platform::surface.viewport.top == 0 && platform::surface.viewport.bottom == 349);
    }
}

TEST_F(AnimationTest, TheKeyThatStopsTheRunIsLeftWaiting) {
    const std::uint16_t key = platform::keyWord(platform::scanSpace, ' ');
    platform::feedKeyWord(key);
    EXPECT_TRUE(generateSpiral(params));
    ASSERT_TRUE(platform::kbhit());
    EXPECT_EQ(platform::readKeyWord(), key);
    EXPECT_FALSE(platform::kbhit());
}

// The request to end counts as a stop request at every check: before the
// first frame, and inside a frame, which is then finished.
TEST_F(AnimationTest, TheRequestToEndStopsTheRunLikeAKey) {
    platform::feedEndRequest();
    const std::uint64_t before = flips();
    EXPECT_TRUE(generateSpiral(params));
    EXPECT_EQ(flips() - before, 1u) << "only the clearing flip";
}

// Hands the request to end to the program at the poll with the given
// number, and notes how many page flips had happened by then.
class EndRequestAtPoll : public platform::FrontEnd {
  public:
    explicit EndRequestAtPoll(std::uint64_t poll) : poll_(poll) {}
    std::string open() override { return {}; }
    void close() override {}
    void pump(bool) override {
        if (++polls_ == poll_) {
            flipsAtRequest = platform::surface.flipCount;
            platform::feedEndRequest();
        }
    }
    void pageShown() override {}

    std::uint64_t flipsAtRequest = 0;

  private:
    std::uint64_t poll_;
    std::uint64_t polls_ = 0;
};

// Every check and the test at a frame's start look at the request to end
// last, so wherever in a run it comes in, the frame under way is finished
// and no frame begins after it.  The first flip clears the preview, each
// later one begins a frame.
TEST_F(AnimationTest, NoFrameBeginsAfterTheRequestToEnd) {
    params.frames = 3;
    params.levels = 2;
    const std::uint64_t pollsBefore = platform::pollCount();
    generateSpiral(params);
    const std::uint64_t pollsOfARun = platform::pollCount() - pollsBefore;
    ASSERT_GT(pollsOfARun, 0u);

    for (std::uint64_t poll = 1; poll <= pollsOfARun; ++poll) {
        SCOPED_TRACE("request at poll " + std::to_string(poll));
        platform::resetInput();
        EndRequestAtPoll frontEnd(poll);
        platform::setFrontEnd(&frontEnd);
        const std::uint64_t before = flips();
        frontEnd.flipsAtRequest = before;
        const bool stopped = generateSpiral(params);
        platform::setFrontEnd(nullptr);
        EXPECT_TRUE(stopped);
        const std::uint64_t flipsByRequest = frontEnd.flipsAtRequest - before;
        EXPECT_EQ(flips() - before, std::max<std::uint64_t>(flipsByRequest, 1));
    }
}
}  // namespace
}  // namespace torvex::testing
