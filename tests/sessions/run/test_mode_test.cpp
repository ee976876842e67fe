// TEST from the menu: the preview over and over, no file, until a key or a
// button; Esc at the choice changes nothing.
#include <functional>

#include "support/run_session.h"

namespace torvex::testing {
namespace {

constexpr int runFieldTop = 247;

// A run of the default ten frames flips once to clear and once per frame.
constexpr int flipsPerDefaultRun = 1 + 11;

TEST(TestMode, RepeatsThePreviewUntilAKeyAndWritesNothing) {
    Session session;
    User(session).test();
    // Frame 10 of the first pass, then frame 0 and frame 2 of the second.
    session.afterFlips(flipsBeforeFrame(10) + 1).capture("first pass, frame 10", Page::drawing);
    session.afterFlips(2).capture("second pass, frame 0", Page::drawing);
    session.afterFlips(2).capture("second pass, frame 2", Page::drawing);
    session.afterFlips(flipsPerDefaultRun).press('q');
    session.capture("menu");
    User(session).quit();
    const Result result = runProgram(session);
    EXPECT_TRUE(showsCounter(result.capture("first pass, frame 10"), 11));
    EXPECT_TRUE(showsCounter(result.capture("second pass, frame 0"), 1));
    EXPECT_TRUE(showsCounter(result.capture("second pass, frame 2"), 3));
    EXPECT_TRUE(result.files().empty());
    EXPECT_TRUE(ballAt(result.capture("menu"), ballStartX, runTextY));
    EXPECT_TRUE(allOf(result.capture("menu"), 114, runFieldTop + 2, 260, runFieldTop + 15,
                      platform::lightGray));
    EXPECT_EQ(result.exitStatus, 0);
}

// A run always draws between its input polls, so the platform never takes
// it for a program waiting for the user (the window would sleep, the test
// device would hand over its next step).  Left alone, TEST goes on until
// the device gives up on it.
TEST(TestMode, TheEndlessPreviewNeverLooksLikeAWait) {
    const char* frameCounts[] = {"10", "1"};
    for (const char* frames : frameCounts) {
        SCOPED_TRACE(frames);
        Session session;
        session.pollLimit(100'000);
        User(session).enterField(itemLevels, "1").enterField(itemFrames, frames).test();
        const Result result = runProgram(session);
        EXPECT_FALSE(result.scriptRanOut);
        EXPECT_TRUE(result.watchdogFired);
    }
}

TEST(TestMode, SpaceToStopOpensTheChoiceAgainAndALetterReturnsToTheMenu) {
    struct Case {
        const char* name;
        std::function<void(Session&)> stop;
        bool choiceOpen;
    };
    const Case cases[] = {
        {"Space", [](Session& s) { s.press(Key::space); }, true},
        {"Enter", [](Session& s) { s.press(Key::enter); }, true},
        {"a letter", [](Session& s) { s.press('k'); }, false},
        {"a held button", [](Session& s) { s.buttonDown(Button::left).buttonUp(Button::left); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        User(session).test();
        session.afterFlips(5);
        c.stop(session);
        session.capture("after");
        if (c.choiceOpen) {
            session.press(Key::esc);
        }
        User(session).quit();
        const Result result = runProgram(session);
        const Capture& after = result.capture("after");
        EXPECT_EQ(showsText(after, 133, runTextY, platform::black, "TEST", platform::lightGray),
                  c.choiceOpen);
        EXPECT_EQ(ballAt(after, ballStartX, runTextY), !c.choiceOpen);
        EXPECT_TRUE(result.files().empty());
        EXPECT_EQ(result.exitStatus, 0);
    }
}

TEST(TestMode, EscOrTheRightButtonAtTheChoiceLeavesEverythingAsItWas) {
    const std::function<void(Session&)> cancels[] = {
        [](Session& s) { s.press(Key::esc); },
        [](Session& s) { s.click(Button::right); },
    };
    for (const auto& cancel : cancels) {
        Session session;
        User user(session);
        user.moveTo(itemRun);
        session.capture("before").press(Key::enter).capture("choice");
        cancel(session);
        session.capture("after");
        user.quit();
        const Result result = runProgram(session);
        EXPECT_EQ(result.capture("after").pixels, result.capture("before").pixels);
        EXPECT_NE(result.capture("choice").pixels, result.capture("before").pixels);
        EXPECT_TRUE(result.files().empty());
        EXPECT_EQ(result.exitStatus, 0);
    }
}

TEST(TestMode, MovingToTheRightButtonFirstPicksMake) {
    Session session;
    User(session).pick(itemRun);
    // From the left button's x 118 to past the gap at 187.
    for (int i = 0; i < 15; ++i) {
        session.press(Key::right);
    }
    session.press(Key::space);
    User(session).quit();
    const Result result = runProgram(session);
    EXPECT_TRUE(result.hasFile("TRVX.inc"));
    EXPECT_TRUE(result.hasFile("TRVX009.pov"));
}

}  // namespace
}  // namespace torvex::testing
