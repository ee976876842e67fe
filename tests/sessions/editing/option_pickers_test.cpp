// The Rotation list and the Output buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing_session.h"

namespace torvex::editing {
namespace {

// The Rotation list: the four words on rows 9 to 12 from x 268; the ball
// starts at (314, 195) on the "NONE" row.
constexpr Point ballInList{314, 195};
const std::vector<std::string> axisWords = {"NONE", "X-AXIS", "Y-AXIS", "Z-AXIS"};

Session& openRotation(Session& session) {
    return openItem(session, itemRotation);
}

// The ball onto a row of the list, at x.
Session& toAxisRow(Session& session, int axis, int x) {
    return session.moveMouse(x - ballInList.x, textLine(itemRotation + axis) - ballInList.y);
}

constexpr int noAxis = -1;

// The list as it opens; the words up to the panels' edges, except on the
// row where the test put the ball.
void expectAxisList(const Capture& screen, int ballRow = noAxis) {
    for (int k = 0; k < 4; ++k) {
        if (k != ballRow) {
            EXPECT_TRUE(showsText(screen, 268, textLine(itemRotation + k), platform::black,
                                  axisWords[k], platform::lightGray, 2))
                << axisWords[k];
        }
    }
    // A sunken edge where the list crosses the preview frame.
    EXPECT_TRUE(allOf(screen, {264, 187, 281, 188}, platform::darkGray));
    EXPECT_TRUE(allOf(screen, {265, 266, 281, 267}, platform::white));
    EXPECT_TRUE(allOf(screen, {264, 189, 320, 189}, platform::black));
    EXPECT_TRUE(allOf(screen, {264, 265, 320, 265}, platform::black));
}

void expectRotation(const Result& result, const Capture& screen, int axis) {
    EXPECT_TRUE(showsValue(screen, itemRotation, axisWords[axis]));
    EXPECT_EQ(paramsOf(result)["rotation"], std::to_string(axis));
}

TEST(RotationPicker, OpensBesideTheMenuWithTheBallOnNone) {
    Session session;
    openRotation(session).capture("open").press(Key::esc).requestEnd();
    const Result result = runProgram(session);
    const Capture& open = result.capture("open");
    expectAxisList(open, 0);
    EXPECT_EQ(ballAt(open), ballInList);
    EXPECT_TRUE(allOf(open, {114, itemTop(9) + 2, 260, itemBottom(9) - 2}, platform::lightGray));
}

TEST(RotationPicker, ALetterChoosesItsAxisWhereverTheBallIs) {
    struct Case {
        const char* letters;  // one per opening of the list
        int axis;
    };
    const Case cases[] = {{"y", 2}, {"Y", 2}, {"x", 1},  {"X", 1},
                          {"z", 3}, {"Z", 3}, {"zn", 0}, {"XN", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letters);
        Session session;
        toItem(session, itemRotation);
        for (const char* letter = c.letters; *letter != '\0'; ++letter) {
            // The ball is moved into the left part of the list, where no
            // pick would choose anything.
            session.press(Key::enter).moveMouse(-60, 40).press(*letter);
        }
        session.capture("after").requestEnd();
        const Result result = runProgram(session);
        expectRotation(result, result.capture("after"), c.axis);
    }
}

TEST(RotationPicker, OtherKeysLeaveTheListOpen) {
    Session session;
    openRotation(session).press('q').press(Key::pgDn).press(Key::home).press(Key::f1);
    session.capture("still open").press(Key::esc).capture("after").requestEnd();
    const Result result = runProgram(session);
    expectAxisList(result.capture("still open"), 0);
    EXPECT_EQ(ballAt(result.capture("still open")), ballInList);
    expectRotation(result, result.capture("after"), 0);
}

TEST(RotationPicker, APickCountsOnlyInThePickColumns) {
    // x 270 is as far left as the ball goes: left of the columns.
    Session session;
    openRotation(session);
    toAxisRow(session, 3, 270).press(Key::enter).click(Button::left).capture("at 270");
    session.moveMouse(10, 0).press(Key::enter).capture("after").requestEnd();
    const Result result = runProgram(session);
    expectAxisList(result.capture("at 270"), 3);
    EXPECT_EQ(ballAt(result.capture("at 270")), (Point{270, textLine(12)}));
    expectRotation(result, result.capture("after"), 3);
}

TEST(RotationPicker, ClickEnterAndSpacePickTheRowUnderTheBall) {
    struct Case {
        const char* name;
        int axis;
        bool arrows;  // the ball moved there by the arrow keys
        Key pick;     // Enter or Space; anything else: a click
    };
    const Case cases[] = {
        {"click on X-AXIS", 1, false, Key::f1},
        {"Space on Z-AXIS", 3, false, Key::space},
        {"Enter on NONE after X", 0, false, Key::enter},
        {"arrows, then a click on Y-AXIS", 2, true, Key::f1},
        {"arrows, then Enter on Y-AXIS", 2, true, Key::enter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        if (c.axis == 0) {
            openRotation(session).press('x');
            session.press(Key::enter);
        } else {
            openRotation(session);
        }
        if (c.arrows) {
            // Eight steps down from y 195 to 235, on the Y-AXIS row.
            pressTimes(session, Key::down, 8);
            pressTimes(session, Key::left, 4);
        } else {
            toAxisRow(session, c.axis, 300);
        }
        if (c.pick == Key::f1) {
            session.click(Button::left);
        } else {
            session.press(c.pick);
        }
        session.capture("after").requestEnd();
        const Result result = runProgram(session);
        expectRotation(result, result.capture("after"), c.axis);
    }
}

TEST(RotationPicker, TheScreenComesBackAsItWas) {
    Session session;
    toItem(session, itemRotation).capture("before").press(Key::enter).press('z');
    session.capture("chosen").press(Key::enter).buttonDown(Button::right).capture("held");
    session.buttonUp(Button::right).capture("cancelled").requestEnd();
    const Result result = runProgram(session);
    const Capture& before = result.capture("before");
    const Capture& chosen = result.capture("chosen");
    EXPECT_TRUE(sameArea(chosen, before, {0, 0, 639, itemTop(9) - 1}));
    EXPECT_TRUE(sameArea(chosen, before, {0, itemBottom(9) + 1, 639, 349}));
    EXPECT_TRUE(sameArea(chosen, before, {263, itemTop(9), 639, itemBottom(9)}));
    EXPECT_TRUE(showsValue(chosen, itemRotation, "Z-AXIS"));
    // The right button closes the list only once it is up again.
    expectAxisList(result.capture("held"));
    EXPECT_TRUE(sameArea(result.capture("cancelled"), chosen, {0, 0, 639, 349}));
    EXPECT_EQ(paramsOf(result).at("rotation"), "3");
}

TEST(OptionPickers, TheRightButtonCancelsOnlyOnceItIsUp) {
    // While it is held the list or the buttons stay as they are, ball
    // included.
    struct Case {
        const char* name;
        int item;
        Point ball;
    };
    const Case cases[] = {
        {"Rotation", itemRotation, ballInList},
        {"Output", itemOutput, {118, textLine(itemOutput)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        toItem(session, c.item).capture("before").press(Key::enter).capture("open");
        session.buttonDown(Button::right).capture("held").buttonUp(Button::right);
        session.capture("cancelled").requestEnd();
        const Result result = runProgram(session);
        EXPECT_TRUE(sameArea(result.capture("held"), result.capture("open"), {0, 0, 639, 349}));
        EXPECT_EQ(ballAt(result.capture("held")), c.ball);
        EXPECT_TRUE(
            sameArea(result.capture("cancelled"), result.capture("before"), {0, 0, 639, 349}));
    }
}

// The Output buttons: "POV" from x 137 and "VIVID" from x 205; the ball
// starts over "POV".
TEST(OutputPicker, ShowsTwoButtons) {
    Session session;
    openItem(session, itemOutput).capture("open").press(Key::esc).requestEnd();
    const Result result = runProgram(session);
    const Capture& open = result.capture("open");
    EXPECT_TRUE(showsText(open, 137, textLine(10), platform::black, "POV", platform::lightGray));
    EXPECT_TRUE(showsText(open, 205, textLine(10), platform::black, "VIVID", platform::lightGray));
    EXPECT_EQ(ballAt(open), (Point{118, textLine(10)}));
}

TEST(OutputPicker, PicksTheHalfUnderTheBallOrLeavesTheFormat) {
    struct Case {
        const char* name;
        std::vector<const char*> answers;  // one per opening
        const char* shown;
        int output;
    };
    // "r:" moves the ball over VIVID first; "Esc" and "right" cancel.
    const Case cases[] = {
        {"a click on the right half", {"r:click"}, "VIVID", 1},
        {"a click on the left half", {"r:click", "click"}, "POV", 0},
        {"Enter without moving the ball", {"r:click", "Enter"}, "POV", 0},
        {"q picks the half under the ball", {"r:q"}, "VIVID", 1},
        {"Esc keeps VIVID", {"r:click", "Esc"}, "VIVID", 1},
        {"the right button keeps VIVID", {"r:click", "right"}, "VIVID", 1},
        {"Esc keeps POV", {"r:Esc"}, "POV", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        toItem(session, itemOutput).capture("before");
        for (std::string answer : c.answers) {
            session.press(Key::enter);
            if (answer.rfind("r:", 0) == 0) {
                session.moveMouse(100, 0);
                answer = answer.substr(2);
            }
            if (answer == "click") {
                session.click(Button::left);
            } else if (answer == "right") {
                session.click(Button::right);
            } else if (answer == "Enter") {
                session.press(Key::enter);
            } else if (answer == "Esc") {
                session.press(Key::esc);
            } else {
                session.type(answer);
            }
        }
        session.capture("after").requestEnd();
        const Result result = runProgram(session);
        const Capture& after = result.capture("after");
        EXPECT_TRUE(showsValue(after, itemOutput, c.shown));
        EXPECT_EQ(paramsOf(result)["output"], std::to_string(c.output));
        EXPECT_EQ(ballAt(after), (Point{15, textLine(itemOutput)}));
        EXPECT_TRUE(sameArea(after, result.capture("before"), {0, 0, 639, itemTop(10) - 1}));
        EXPECT_TRUE(sameArea(after, result.capture("before"), {0, itemBottom(10) + 1, 639, 349}));
    }
}

}  // namespace
}  // namespace torvex::editing
