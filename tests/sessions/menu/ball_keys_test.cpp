// Moving the ball with the mouse and the arrow keys, and what a pick does.
#include <gtest/gtest.h>

#include "support/program_session.h"

namespace torvex::testing {
namespace {

TEST(BallCursor, FollowsTheMouseOnePixelPerCountInsideTheMenuColumn) {
    Session session;
    session.moveMouse(40, 13)
        .capture("moved")
        .moveMouse(-100, 0)
        .capture("left edge")
        .moveMouse(400, 400)
        .capture("corner")
        .requestEnd();
    const Result result = runProgram(session);
    EXPECT_EQ(ballAt(result.capture("moved")), (Point{55, 37}));
    EXPECT_EQ(ballAt(result.capture("left edge")), (Point{6, 37}));
    EXPECT_EQ(ballAt(result.capture("corner")), (Point{256, 296}));
    EXPECT_EQ(result.exitStatus, 0);
}

TEST(BallCursor, ArrowKeysMoveFivePixelsAndStopAtTheColumnEdge) {
    struct Case {
        const char* name;
        Key key;
        int times;
        Point expected;
    };
    const Case cases[] = {
        {"right", Key::right, 3, {30, 24}},
        {"down", Key::down, 2, {15, 34}},
        // From x 15: 10, 5, then 0 lies outside and is pulled to 6.
        {"left to the edge", Key::left, 5, {6, 24}},
        {"right to the edge", Key::right, 60, {256, 24}},
        {"down to the edge", Key::down, 60, {15, 296}},
        // At the top the ball is already one pixel from the edge; Up
        // pulls it to one pixel further in.
        {"up at the top", Key::up, 1, {15, 25}},
    };
    for (const Case& c : cases) {
        Session session;
        pressTimes(session, c.key, c.times).capture("after").requestEnd();
        const Result result = runProgram(session);
        EXPECT_EQ(ballAt(result.capture("after")), c.expected) << c.name;
        EXPECT_EQ(result.exitStatus, 0) << c.name;
    }
}

TEST(BallCursor, ArrowKeysNeverStartACommand) {
    // Down to the Quit row; an arrow there does not open Quit.
    Session session;
    pressTimes(session, Key::down, 60).press(Key::right).capture("on quit").requestEnd();
    const Result result = runProgram(session);
    const Capture& screen = result.capture("on quit");
    EXPECT_EQ(ballAt(screen), (Point{20, 296}));
    EXPECT_TRUE(allOf(screen, 150, itemTop(14) + 2, 260, itemBottom(14) - 2, platform::lightGray));
}

TEST(MenuPick, BetweenTwoItemsHitsNothingAndTheBallStays) {
    // y 37 is the background row between Sides and Levels.  No command
    // starts, so the ball stays on the screen while the button is held.
    Session session;
    session.moveMouse(40, 13)
        .capture("before")
        .buttonDown(Button::left)
        .capture("held")
        .buttonUp(Button::left)
        .click(Button::left)
        .press(Key::enter)
        .press(Key::space)
        .capture("after")
        .requestEnd();
    const Result result = runProgram(session);
    EXPECT_EQ(result.capture("held").pixels, result.capture("before").pixels);
    EXPECT_EQ(ballAt(result.capture("after")), (Point{55, 37}));
    EXPECT_EQ(result.capture("after").pixels, result.capture("before").pixels);
}

TEST(MenuPick, SemicolonIsNotF1) {
    Session session;
    session.moveMouse(100, 100)
        .capture("before")
        .press(';')
        .capture("semicolon")
        .press(Key::f1)
        .capture("f1")
        .requestEnd();
    const Result result = runProgram(session);
    EXPECT_EQ(result.capture("semicolon").pixels, result.capture("before").pixels);
    // F1 opens the help over the black preview well and takes the ball there.
    const Capture& help = result.capture("f1");
    EXPECT_EQ(help.at(450, 45), platform::lightGray);
    const std::optional<Point> ball = ballAt(help);
    ASSERT_TRUE(ball.has_value());
    EXPECT_GT(ball->x, 284);
    EXPECT_EQ(result.exitStatus, 0);
}

TEST(MenuPick, OtherKeysAreDropped) {
    Session session;
    session.moveMouse(100, 100)
        .capture("before")
        .type("q7")
        .press(Key::pgDn)
        .capture("after")
        .requestEnd();
    const Result result = runProgram(session);
    EXPECT_EQ(result.capture("after").pixels, result.capture("before").pixels);
}

}  // namespace
}  // namespace torvex::testing
