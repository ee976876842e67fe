// Stopping a run: a key or a held button at the generator's checks, the
// request to end, and what the menu does with the key afterwards.
#include <algorithm>
#include <functional>

#include "support/reference_scene.h"
#include "support/run_session.h"
#include "support/work_folder.h"

namespace torvex::testing {
namespace {

constexpr int runFieldTop = 247;

// The Run field holds the TEST and MAKE buttons.
::testing::AssertionResult showsRunButtons(const Capture& screen) {
    if (!showsText(screen, 133, runTextY, platform::black, "TEST", platform::lightGray)) {
        return ::testing::AssertionFailure() << "no TEST button";
    }
    if (!showsText(screen, 209, runTextY, platform::black, "MAKE", platform::lightGray)) {
        return ::testing::AssertionFailure() << "no MAKE button";
    }
    if (!allOf(screen, 187, runFieldTop, 187, runFieldTop + 17, platform::black)) {
        return ::testing::AssertionFailure() << "no gap between the buttons";
    }
    return ::testing::AssertionSuccess();
}

std::map<std::string, std::string> firstFiles(int frames) {
    std::map<std::string, std::string> files = expectedMakeFiles(defaultParams());
    const std::vector<std::string> kept = frameNames("TRVX", frames, ".pov");
    std::erase_if(files, [&](const auto& file) {
        return file.first != "TRVX.inc" &&
               std::find(kept.begin(), kept.end(), file.first) == kept.end();
    });
    return files;
}

// Space stops the run and, still waiting, picks Run again: the buttons
// open at once.
TEST(Stop, AKeyDuringFrameThreeCompletesFramesZeroToThreeAndStaysWaiting) {
    Session session;
    User(session).make();
    session.afterFlips(flipsBeforeFrame(3) + 1).press(Key::space);
    session.capture("after the run");
    session.press(Key::esc);
    User(session).quit();
    const Result result = runProgram(session);
    expectFilesAsWritten(result, firstFiles(4));
    EXPECT_TRUE(showsRunButtons(result.capture("after the run")));
    EXPECT_EQ(result.exitStatus, 0);
}

TEST(Stop, AButtonHeldDuringFrameThreeStopsTheSameWay) {
    Session session;
    User(session).make();
    session.afterFlips(flipsBeforeFrame(3) + 1).buttonDown(Button::left);
    session.capture("held").buttonUp(Button::left).capture("released");
    User(session).quit();
    const Result result = runProgram(session);
    expectFilesAsWritten(result, firstFiles(4));
    // The menu waits for the release before the ball comes back.
    EXPECT_TRUE(ballAt(result.capture("released"), ballStartX, runTextY));
    EXPECT_EQ(result.exitStatus, 0);
}

TEST(Stop, AKeyOrButtonAlreadyDownWhenTheRunStartsWritesNothing) {
    struct Case {
        const char* name;
        std::function<void(Session&)> down;
        std::function<void(Session&)> up;
    };
    const Case cases[] = {
        {"key", [](Session& s) { s.press('x'); }, [](Session&) {}},
        {"left button", [](Session& s) { s.buttonDown(Button::left); },
         [](Session& s) { s.buttonUp(Button::left); }},
        {"right button", [](Session& s) { s.buttonDown(Button::right); },
         [](Session& s) { s.buttonUp(Button::right); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        User(session).make();
        // The generator's first check comes right after the Run command's
        // two flips.
        session.afterFlips(runCommandFlips);
        c.down(session);
        c.up(session);
        session.capture("menu", Page::page0).capture("other", Page::page1);
        User(session).quit();
        const Result result = runProgram(session);
        EXPECT_TRUE(result.files().empty());
        // No frame on either page: the well is black (its inner bevel ring,
        // at x 621 and y 285, belongs to the preview area but is only
        // blackened on the page the run cleared).
        for (const char* page : {"menu", "other"}) {
            EXPECT_TRUE(allOf(result.capture(page), 284, 37, 620, 284, platform::black)) << page;
        }
        EXPECT_EQ(result.exitStatus, 0);
    }
}

// A front end that keeps the files itself (the web page) hears their size
// first: one that cannot hold them gets none, and the menu goes on.
TEST(Stop, AMakeWhoseFilesTheFrontEndCannotHoldWritesNothing) {
    const auto defaultRunBytes =
        static_cast<std::uint64_t>(totalBytes(expectedMakeFiles(defaultParams())));
    for (const std::uint64_t room : {defaultRunBytes / 2, defaultRunBytes * 2}) {
        SCOPED_TRACE(room);
        Session session;
        session.holdFilesUpTo(room);
        User(session).make().quit();
        const Result result = runProgram(session);
        if (room < defaultRunBytes) {
            EXPECT_TRUE(result.files().empty());
        } else {
            expectFilesAsWritten(result, expectedMakeFiles(defaultParams()));
        }
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.output, closingLine());
    }
}

// Refused while frame 3 is written: that frame is given up, the frames
// before it stay, and the menu waits for the next command.
TEST(Stop, FilesRefusedDuringFrameThreeKeepFramesZeroToTwo) {
    Session session;
    User(session).make();
    session.afterFlips(flipsBeforeFrame(3) + 1).refuseFiles();
    User(session).quit();
    const Result result = runProgram(session);
    expectFilesAsWritten(result, firstFiles(3));
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, closingLine());
}

TEST(Stop, TheRequestToEndFinishesTheFrameAndEndsLikeQuit) {
    Session session;
    User(session).make();
    session.afterFlips(flipsBeforeFrame(3) + 1).requestEnd();
    const Result result = runProgram(session);
    expectFilesAsWritten(result, firstFiles(4));
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, closingLine());
}

TEST(Stop, TheRequestToEndStopsTest) {
    Session session;
    User(session).test();
    session.afterFlips(30).requestEnd();
    const Result result = runProgram(session);
    EXPECT_TRUE(result.files().empty());
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, closingLine());
}

}  // namespace
}  // namespace torvex::testing
