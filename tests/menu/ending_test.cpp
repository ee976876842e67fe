// The ways the program ends besides Quit: the fatal lines of start-up and
// the request to end (the window closed, SIGINT, SIGTERM).
#include <gtest/gtest.h>

#include "support/program_session.h"

namespace torvex::testing {
namespace {

// Each run is scripted on a Session first and then played by runProgram, after which the exit
// status and the whole console output are compared. The start-up failures must give status 1 and a
// fatalLine, while a request to end must give status 0 and the same closingLine as Quit with YES.
TEST(Fatal, WithoutAMouseTheProgramEndsBeforeTheMenuIsDrawn) {
    Session session;
    session.withoutMouse();
    const Result result = runProgram(session);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.output, fatalLine("A mouse is required to run TORVEX. Sorry"));
    // Both corners are included, so this covers all 640 by 350 pixels.
    EXPECT_TRUE(allOf(result.capture("final"), 0, 0, 639, 349, platform::black));
}

TEST(Fatal, AGraphicsFailureNamesTheLibrarysReason) {
    Session session;
    session.failGraphics("no display here");
    const Result result = runProgram(session);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.output,
              fatalLine("Graphics error occurred::Cannot open window: no display here"));
}

// The two cases with a held button never release it, so the request alone must get the program out
// of that wait.
TEST(EndRequest, EndsLikeQuitWhereverTheProgramWaits) {
    struct Case {
        const char* name;
        std::function<void(Session&)> before;
    };
    const Case cases[] = {
        {"in the menu", [](Session&) {}},
        {"after moving the ball", [](Session& s) { s.moveMouse(30, 30).press(Key::down); }},
        {"in the Quit choice", [](Session& s) { s.press(Key::esc); }},
        {"while a button is held", [](Session& s) { s.buttonDown(Button::left); }},
        {"while the right button is held in the choice",
         [](Session& s) { s.press(Key::esc).buttonDown(Button::right); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        c.before(session);
        // The request is queued after the case's own steps, so they bring the program to the
        // intended wait first.
        session.requestEnd();
        const Result result = runProgram(session);
        EXPECT_FALSE(result.scriptRanOut);
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.output, closingLine());
    }
}

}  // namespace
}  // namespace torvex::testing
