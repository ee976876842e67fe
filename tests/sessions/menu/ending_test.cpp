// The ways the program ends besides Quit: the fatal lines of start-up.  (A
// request to end, wherever it comes: tests/sessions/editing/ending_test.cpp.)
#include <gtest/gtest.h>

#include "support/program_session.h"

namespace torvex::testing {
namespace {

TEST(Fatal, WithoutAMouseTheProgramEndsBeforeTheMenuIsDrawn) {
    Session session;
    session.withoutMouse();
    const Result result = runProgram(session);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.output, fatalLine("A mouse is required to run TORVEX. Sorry"));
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

}  // namespace
}  // namespace torvex::testing
