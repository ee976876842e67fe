// A frame too large to finish soon does not make the user wait for it in
// TEST, and a second request to end does not wait for the frame in MAKE.
#include <chrono>

#include "support/reference_scene.h"
#include "support/run_session.h"
#include "support/work_folder.h"

namespace torvex::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Thirty thousand sides, levels and layers, tilted: about 2.7e13 lines a
// frame, hours of drawing.
void chooseAHugeTiltedSpiral(User& user) {
    user.enterField(itemSides, "3e4").enterField(itemLevels, "3e4").enterField(itemLayers, "3e4");
    user.rotateAbout('x');
}

TEST(LargeFrames, AStopInAHugeTestFrameReturnsAtOnce) {
    struct Case {
        const char* name;
        bool key;
    };
    for (const Case c : {Case{"a key", true}, Case{"the request to end", false}}) {
        SCOPED_TRACE(c.name);
        Session session;
        User user(session);
        chooseAHugeTiltedSpiral(user);
        user.test();
        // Well inside the first level of frame 0.
        session.afterFlips(flipsBeforeFrame(0) + 1).capture("frame 0 begun", Page::drawing);
        session.afterPolls(40);
        if (c.key) {
            session.press('q').capture("menu");
            user.quit();
        } else {
            session.requestEnd();
        }
        const Clock::time_point start = Clock::now();
        const Result result = runProgram(session);
        const std::chrono::duration<double> seconds = Clock::now() - start;
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.output, closingLine());
        EXPECT_TRUE(showsCounter(result.capture("frame 0 begun"), 1));
        if (c.key) {
            EXPECT_TRUE(ballAt(result.capture("menu"), ballStartX, runTextY));
        }
        // Frame 0 alone would take hours; the whole session takes moments.
        EXPECT_LT(seconds.count(), 10.0);
    }
}

TEST(LargeFrames, ASecondRequestToEndGivesUpTheFrameBeingWritten) {
    struct Case {
        const char* name;
        int requests;
        int framesLeft;
    };
    for (const Case c : {Case{"one request", 1, 2}, Case{"two requests", 2, 1}}) {
        SCOPED_TRACE(c.name);
        Session session;
        User(session).enterField(itemLevels, "20").enterField(itemFrames, "3").make();
        // At the first level check of frame 1, then a few checks later.
        session.afterFlips(flipsBeforeFrame(1) + 1).requestEnd();
        if (c.requests == 2) {
            session.afterPolls(6).requestEnd();
        }
        const Result result = runProgram(session);
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.output, closingLine());

        SpiralParams params = defaultParams();
        params.levels = 20;
        params.frames = 3;
        FileContents expected = expectedMakeFiles(params);
        std::erase_if(expected, [&](const auto& file) {
            return file.first > "TRVX00" + std::to_string(c.framesLeft - 1) + ".pov";
        });
        expectFilesAsWritten(result, expected);
    }
}

}  // namespace
}  // namespace torvex::testing
