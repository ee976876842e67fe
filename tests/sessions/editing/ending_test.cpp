// A request to end (the window closed, SIGINT, SIGTERM) wherever the
// program waits, in the menu, in an editor, a picker or an information
// screen, ends the program as Quit with YES does.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editing_session.h"

namespace torvex::editing {
namespace {

// Every case builds its own session: the opener leads the program to one waiting place, requestEnd
// follows there, and runProgram plays the whole script. The parameter line comes from a handler
// run at normal exit, so reading it back also shows that the program ended in the ordinary way.
TEST(EndRequest, EndsLikeQuitWhereverTheProgramWaitsAndTakesNothingTyped) {
    struct Case {
        const char* name;
        std::function<void(Session&)> open;
    };
    // The openers stop halfway on purpose. Typed text gets no Enter, and a button pressed with
    // buttonDown gets no buttonUp, so the request arrives while the entry or the press is still
    // unfinished.
    const Case cases[] = {
        {"in the menu", [](Session&) {}},
        {"after moving the ball", [](Session& s) { s.moveMouse(30, 30).press(Key::down); }},
        {"in the Quit choice", [](Session& s) { s.press(Key::esc); }},
        {"while a button is held", [](Session& s) { s.buttonDown(Button::left); }},
        {"while the right button is held in the choice",
         [](Session& s) { s.press(Key::esc).buttonDown(Button::right); }},
        {"typing into Sides", [](Session& s) { openItem(s, itemSides).type("5"); }},
        {"after a full text", [](Session& s) { openItem(s, itemFrames).type("1234"); }},
        {"Filename", [](Session& s) { openItem(s, itemFilename).type("ab"); }},
        {"the color picker", [](Session& s) { openItem(s, itemOuterColor).press(Key::pgDn); }},
        {"a button held on PGDN",
         [](Session& s) { openItem(s, itemMiddleColor).buttonDown(Button::left); }},
        {"a button held between two names",
         [](Session& s) { openItem(s, itemInnerColor).moveMouse(0, 13).buttonDown(Button::left); }},
        {"the Rotation list", [](Session& s) { openItem(s, itemRotation); }},
        {"a button held left of the words",
         [](Session& s) { openItem(s, itemRotation).moveMouse(-60, 0).buttonDown(Button::left); }},
        {"the Output buttons", [](Session& s) { openItem(s, itemOutput); }},
        {"the About page", [](Session& s) { openItem(s, itemAbout); }},
        {"a button held on the About page",
         [](Session& s) { openItem(s, itemAbout).buttonDown(Button::right); }},
        {"the second help page", [](Session& s) { s.press(Key::f1).press(Key::space); }},
    };
    const std::string closing = closingLine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        c.open(session);
        session.requestEnd();
        const Result result = runProgram(session);
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_FALSE(result.scriptRanOut);
        // Only the front of the output is compared, because the parameter line is printed after
        // the closing line. Output that is too short gives a shorter substr and a plain mismatch.
        EXPECT_EQ(result.output.substr(0, closing.size()), closing);
        // Nothing typed or shown was taken.
        const Params params = paramsOf(result);
        // These are the values a session starts with. Had the unfinished entries been taken, Sides
        // would read 5, Frames 123 and the name AB. A missing field makes at() throw, which fails
        // the test.
        EXPECT_EQ(params.at("sides"), "3");
        EXPECT_EQ(params.at("frames"), "10");
        EXPECT_EQ(params.at("fileName"), "TRVX");
        EXPECT_EQ(params.at("outerColor"), "81");
        EXPECT_EQ(params.at("middleColor"), "107");
        EXPECT_EQ(params.at("innerColor"), "33");
        EXPECT_EQ(params.at("rotation"), "0");
        EXPECT_EQ(params.at("output"), "0");
    }
}

}  // namespace
}  // namespace torvex::editing
