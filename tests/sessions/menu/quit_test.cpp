// The Quit item: its two buttons, the keys and clicks that answer them, and
// the way back to the menu.
#include <gtest/gtest.h>

#include "support/program_session.h"

namespace torvex::testing {
namespace {

constexpr int quitItem = 14;
constexpr int quitTop = 285;
constexpr int quitBottom = 302;
constexpr int quitText = 290;
// The ball's place over the left button when the choice opens.
constexpr Point overNo{118, quitText};

// Checks the Quit field shows the NO and YES buttons.
void expectQuitButtons(const Capture& screen) {
    EXPECT_EQ(screen.at(112, quitTop + 5), platform::darkGray);
    EXPECT_EQ(screen.at(186, quitTop + 5), platform::white);
    EXPECT_TRUE(allOf(screen, 187, quitTop, 187, quitBottom, platform::black));
    EXPECT_EQ(screen.at(188, quitTop + 5), platform::darkGray);
    EXPECT_EQ(screen.at(262, quitTop + 5), platform::white);
    EXPECT_TRUE(showsText(screen, 141, quitText, platform::green, "NO", platform::lightGray));
    EXPECT_TRUE(showsText(screen, 213, quitText, platform::red, "YES", platform::lightGray));
}

// Checks the Quit field is one empty raised panel again.
void expectQuitFieldEmpty(const Capture& screen) {
    EXPECT_EQ(screen.at(187, quitTop + 5), platform::lightGray);
    EXPECT_EQ(screen.at(186, quitTop + 5), platform::lightGray);
    EXPECT_TRUE(allOf(screen, 114, quitTop + 2, 260, quitBottom - 2, platform::lightGray));
}

TEST(Quit, EscAndTheRightButtonOpenTheButtonsOnTheQuitItem) {
    struct Case {
        const char* name;
        std::function<void(Session&)> open;
    };
    const Case cases[] = {
        {"Esc", [](Session& s) { s.press(Key::esc); }},
        {"right button", [](Session& s) { s.click(Button::right); }},
        {"Esc elsewhere", [](Session& s) { s.moveMouse(150, 200).press(Key::esc); }},
        {"Enter on Quit", [](Session& s) { s.moveMouse(50, 270).press(Key::enter); }},
        {"Space on Quit", [](Session& s) { s.moveMouse(50, 270).press(Key::space); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        c.open(session);
        session.capture("open").press('y');
        const Result result = runProgram(session);
        expectQuitButtons(result.capture("open"));
        EXPECT_EQ(ballAt(result.capture("open")), overNo);
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.output, closingLine());
    }
}

TEST(Quit, YesEndsTheProgramWithTheClosingLine) {
    struct Case {
        const char* name;
        std::function<void(Session&)> answer;
    };
    const Case cases[] = {
        {"Y", [](Session& s) { s.press('Y'); }},
        {"y", [](Session& s) { s.press('y'); }},
        {"click on YES", [](Session& s) { s.moveMouse(100, 0).click(Button::left); }},
        {"click on the right end of YES",
         [](Session& s) { s.moveMouse(500, 0).click(Button::left); }},
        {"other extended key over YES", [](Session& s) { s.moveMouse(70, 0).press(Key::pgDn); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        session.press(Key::esc);
        c.answer(session);
        const Result result = runProgram(session);
        EXPECT_FALSE(result.scriptRanOut);
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.output, closingLine());
    }
}

TEST(Quit, NoAndCancelReturnWithTheBallWhereItWasPicked) {
    struct Case {
        const char* name;
        std::function<void(Session&)> answer;
    };
    const Case cases[] = {
        {"N", [](Session& s) { s.press('N'); }},
        {"n", [](Session& s) { s.press('n'); }},
        {"Esc", [](Session& s) { s.press(Key::esc); }},
        {"right button", [](Session& s) { s.click(Button::right); }},
        {"click on NO", [](Session& s) { s.click(Button::left); }},
        // The gap column between the buttons counts as the left one.
        {"click on the gap",
         [](Session& s) { s.moveMouse(187 - overNo.x, 0).click(Button::left); }},
        {"other extended key over NO", [](Session& s) { s.press(Key::f1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A pick on the row between two items sets where the ball returns.
        Session session;
        session.moveMouse(40, 13).click(Button::left).moveMouse(100, 150).press(Key::esc);
        c.answer(session);
        session.capture("back").press(Key::esc).press('y');
        const Result result = runProgram(session);
        const Capture& back = result.capture("back");
        expectQuitFieldEmpty(back);
        EXPECT_EQ(ballAt(back), (Point{55, 37}));
        EXPECT_EQ(result.exitStatus, 0);
    }
}

TEST(Quit, FirstCommandAfterStartUpReturnsTheBallToItsStart) {
    Session session;
    session.moveMouse(120, 200).click(Button::right).press('n').capture("back").requestEnd();
    const Result result = runProgram(session);
    EXPECT_EQ(ballAt(result.capture("back")), ballStart);
    expectQuitFieldEmpty(result.capture("back"));
}

TEST(Quit, EnterSpaceAndOtherLettersDoNotAnswer) {
    Session session;
    session.press(Key::esc)
        .press(Key::enter)
        .press(Key::space)
        .press('q')
        .press('1')
        .capture("still open")
        .press('y');
    const Result result = runProgram(session);
    expectQuitButtons(result.capture("still open"));
    EXPECT_EQ(result.exitStatus, 0);
}

TEST(Quit, ArrowKeysMoveTheBallInsideTheField) {
    Session session;
    session.press(Key::esc);
    for (int i = 0; i < 30; ++i) {
        session.press(Key::right);
    }
    session.press(Key::up).capture("moved").press(Key::f1);
    const Result result = runProgram(session);
    // Confined to the field (112, 285) to (262, 302); Up pulls back to y 291.
    EXPECT_EQ(ballAt(result.capture("moved")), (Point{256, 291}));
    // An extended key then picks the button under the ball: YES.
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, closingLine());
}

TEST(Quit, AHeldButtonStartsOneCommand) {
    // Pressing the left button on Quit opens the choice only once it is
    // released, and that release answers nothing.
    Session session;
    session.moveMouse(50, 270)
        .buttonDown(Button::left)
        .capture("held")
        .buttonUp(Button::left)
        .capture("released")
        .press('n')
        .capture("back")
        .requestEnd();
    const Result result = runProgram(session);
    expectQuitFieldEmpty(result.capture("held"));
    expectQuitButtons(result.capture("released"));
    expectQuitFieldEmpty(result.capture("back"));
    EXPECT_EQ(ballAt(result.capture("back")), (Point{65, 294}));
}

}  // namespace
}  // namespace torvex::testing
