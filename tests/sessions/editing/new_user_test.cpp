// A new user goes down the menu once and changes every value.
#include <gtest/gtest.h>

#include "editing_session.h"

namespace torvex::editing {
namespace {

TEST(NewUser, ChangesEveryValueAndSeesItInTheMenu) {
    Session session;
    session.capture("start");
    // Each command puts the ball back where it was picked, so one item
    // further down is always 19 pixels away.
    const auto next = [&session]() -> Session& { return session.moveMouse(0, 19); };
    session.press(Key::enter).type("5").press(Key::enter);
    next().press(Key::enter).type("4").press(Key::enter);
    next().press(Key::enter).type("2").press(Key::enter);
    next().press(Key::enter).type("20").press(Key::enter);
    next().press(Key::enter).type("0.5").press(Key::enter);
    next().press(Key::enter).type("2.25").click(Button::left);
    // OuterColor: Sienna on the ninth page, fourth row.
    next().press(Key::enter);
    pressTimes(session, Key::pgDn, 8).moveMouse(-100, 4 * 19).click(Button::left);
    // MiddleColor: the first name, reached with the arrow keys.
    next().press(Key::enter);
    pressTimes(session, Key::down, 3).press(Key::space);
    // InnerColor: the last name of all.
    next().press(Key::enter);
    pressTimes(session, Key::pgDn, 9).moveMouse(-100, 9 * 19).press(Key::enter);
    next().press(Key::enter).press('x');
    next().press(Key::enter).moveMouse(100, 0).click(Button::left);
    next().press(Key::enter).type("spin").press(Key::enter);
    // About and Help open and close and change nothing.
    session.moveMouse(0, 2 * 19).press(Key::enter).press(Key::esc);
    session.press(Key::f1).press(Key::space).press(Key::esc).capture("done").requestEnd();
    const Result result = runProgram(session);

    const Capture& done = result.capture("done");
    const struct {
        int item;
        const char* shown;
    } values[] = {
        {itemSides, "5"},
        {itemLevels, "4"},
        {itemLayers, "2"},
        {itemFrames, "20"},
        {itemSphereRadius, "0.50"},
        {itemConeRadius, "2.25"},
        {itemOuterColor, "Sienna"},
        {itemMiddleColor, "Aquamarine"},
        {itemInnerColor, "YellowGreen"},
        {itemRotation, "X-AXIS"},
        {itemOutput, "VIVID"},
        {itemFilename, "SPIN"},
    };
    for (const auto& v : values) {
        EXPECT_TRUE(showsValue(done, v.item, v.shown)) << v.shown;
    }
    EXPECT_EQ(ballAt(done), (Point{15, textLine(itemAbout)}));
    // Everything right of the menu column is as at the start.
    EXPECT_TRUE(sameArea(done, result.capture("start"), {263, 0, 639, 349}));
    EXPECT_TRUE(sameArea(done, result.capture("start"), {0, 0, 262, 18}));
    EXPECT_TRUE(sameArea(done, result.capture("start"), {0, 303, 262, 349}));

    const Params params = paramsOf(result);
    EXPECT_EQ(params.at("middleColor"), "0");
    EXPECT_EQ(params.at("middleRgbf"), rgbfOfRow(0));
    EXPECT_EQ(params.at("innerColor"), "125");
    EXPECT_EQ(params.at("outerRgbf"), rgbfOfRow(107));
    EXPECT_EQ(params.at("rotation"), "1");
    EXPECT_EQ(params.at("output"), "1");
    EXPECT_EQ(result.exitStatus, 0);
}

}  // namespace
}  // namespace torvex::editing
