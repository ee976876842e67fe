// The About page and the three help pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "editing_session.h"
#include "ui/option_words.h"

namespace torvex::editing {
namespace {

// Both corners belong to a Rect, so this is the full 640 by 350 pixels. Comparing it before and
// after a page therefore covers the ball as well as the text.
constexpr Rect wholeScreen{0, 0, 639, 349};
// The help pages and the About page share this resting place for the ball.
constexpr Point ballOnPage{615, 279};
constexpr std::string_view helpPrompt =
    "Press ESC or right mouse button to return to menu, or any key for more";

// Line k of a help page is drawn at (291, 53 + 8k); a check also covers the
// blank columns after it, up to the page's edge.
void expectHelpPage(const Capture& screen, int page) {
    // The pages lie one after another in optionWords, 27 entries each from index 20: page 0 uses
    // 20 to 46, page 1 uses 47 to 73 and page 2 uses 74 to 100. An entry added or removed in
    // between shifts all later lines.
    for (int k = 0; k < 27; ++k) {
        const std::string_view line = optionWords[20 + 27 * page + k];
        // From x 291 to the edge at 618 there are 328 columns, room for 41 characters of 8 pixels.
        // A 40-character line leaves 8 columns to check and a 41-character line leaves none. The
        // cast keeps the subtraction signed and gives std::min two ints.
        const int after = std::min(8, 328 - 8 * static_cast<int>(line.size()));
        EXPECT_TRUE(
            showsText(screen, 291, 53 + 8 * k, platform::black, line, platform::lightGray, after))
            << "page " << page + 1 << " line " << k + 1;
    }
    EXPECT_TRUE(showsText(screen, 39, 322, platform::magenta, helpPrompt, platform::lightGray));
    EXPECT_EQ(ballAt(screen), ballOnPage);
}

// The first two spaces turn pages and the third, pressed on the last page, closes the help. The
// final comparison needs every pixel of the menu back, the ball included.
TEST(Help, SpaceShowsThreePagesThenTheMenu) {
    Session session;
    session.capture("before")
        .press(Key::f1)
        .capture("page 1")
        .press(Key::space)
        .capture("page 2")
        .press(Key::space)
        .capture("page 3")
        .press(Key::space)
        .capture("after")
        .requestEnd();
    const Result result = runProgram(session);
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page + 1);
        expectHelpPage(result.capture("page " + std::to_string(page + 1)), page);
    }
    EXPECT_TRUE(sameArea(result.capture("after"), result.capture("before"), wholeScreen));
}

// expectHelpPage takes its expected text from the same table the program has, so a wrong word
// there would pass. The literals here pin the wording itself.
TEST(Help, TheLinesAreTheProgramsOwn) {
    // A few lines as the user reads them, spaces included.
    Session session;
    session.press(Key::f1).capture("page 1").press(Key::space).capture("page 2");
    session.press(Key::space).capture("page 3").press(Key::esc).requestEnd();
    const Result result = runProgram(session);
    // The index k counts from 0, while the failure message counts from 1. A margin of 0 limits the
    // check to the cells of the text.
    const auto line = [&](const char* page, int k, std::string_view text) {
        EXPECT_TRUE(showsText(result.capture(page), 291, 53 + 8 * k, platform::black, text,
                              platform::lightGray, 0))
            << page << " line " << k + 1;
    };
    line("page 1", 0, "SIDES:");
    line("page 1", 1, "  specifies number of sides of the poly-");
    line("page 1", 26, "  greater than 0.0.");
    line("page 2", 0, "CONERADIUS:");
    line("page 2", 2, "  used to make the sides of the polygons.");
    line("page 2", 22, "  COLOR.");
    // Rows 23 to 26 cover y 237 to 268. The area starts at x 286, left of the text, so that stray
    // pixels beside the lines count too.
    for (int k = 23; k < 27; ++k) {
        EXPECT_TRUE(allOf(result.capture("page 2"), {286, 53 + 8 * k, 618, 60 + 8 * k},
                          platform::lightGray))
            << "page 2 ends in empty lines";
    }
    line("page 3", 0, "ROTATION:");
    line("page 3", 22, "RUN:");
    line("page 3", 26, "  is selected from sub-menu.");
}

TEST(Help, EscAndTheRightButtonGoBackFromAnyPage) {
    struct Case {
        const char* name;
        // Help opens on page index 0, so the number of pages turned is also the index of the page
        // expected before going back.
        int pagesTurned;
        bool rightButton;
    };
    const Case cases[] = {
        {"Esc on page 1", 0, false},         {"Esc on page 2", 1, false},
        {"Esc on page 3", 2, false},         {"right button on page 1", 0, true},
        {"right button on page 2", 1, true}, {"right button on page 3", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        session.capture("before").press(Key::f1);
        for (int i = 0; i < c.pagesTurned; ++i) {
            session.click(Button::left);
        }
        session.capture("last page");
        if (c.rightButton) {
            session.click(Button::right);
        } else {
            session.press(Key::esc);
        }
        session.capture("after").requestEnd();
        const Result result = runProgram(session);
        // Checking the page first makes sure the answer was given on the intended page; otherwise
        // a click that turned nothing would go unnoticed.
        expectHelpPage(result.capture("last page"), c.pagesTurned);
        EXPECT_TRUE(sameArea(result.capture("after"), result.capture("before"), wholeScreen));
    }
}

// Each input is given once on the first page, so the page expected next has index 1.
TEST(Help, AnyOtherKeyOrTheLeftButtonShowsTheNextPage) {
    struct Case {
        const char* name;
        Key key;  // Key::f1 stands for the left button
    };
    for (const Case& c : {Case{"an arrow key", Key::up}, Case{"Enter", Key::enter},
                          Case{"PgDn", Key::pgDn}, Case{"the left button", Key::f1}}) {
        SCOPED_TRACE(c.name);
        Session session;
        session.press(Key::f1);
        if (c.key == Key::f1) {
            session.click(Button::left);
        } else {
            session.press(c.key);
        }
        session.capture("next").press(Key::esc).requestEnd();
        const Result result = runProgram(session);
        expectHelpPage(result.capture("next"), 1);
    }
}

// All characters waiting on page 2 count as one answer, and the last one decides. Three spaces
// thus lead to page 3 and no further, although single presses would have closed the help.
TEST(Help, TypedAheadKeysTurnOnePageAndTheLastDecides) {
    struct Case {
        const char* name;
        const char* typed;  // all at once on page 2
        bool backInMenu;
    };
    // The Esc and the a are separate literals because a hex escape takes in every hex digit that
    // follows: written together, the a would become part of the escape.
    const Case cases[] = {
        {"several keys, Esc last", "ab\x1b", true},
        {"Esc first, another key last",
         "\x1b"
         "a",
         false},
        {"three spaces", "   ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        session.capture("before").press(Key::f1).press(Key::space).type(c.typed);
        // This Esc closes page 3 in the cases that are still in the help. Where the help is
        // already closed it reaches the menu instead, so "closed" is compared only in the other
        // branch.
        session.capture("after").press(Key::esc).capture("closed").requestEnd();
        const Result result = runProgram(session);
        if (c.backInMenu) {
            EXPECT_TRUE(sameArea(result.capture("after"), result.capture("before"), wholeScreen));
        } else {
            expectHelpPage(result.capture("after"), 2);
            EXPECT_TRUE(sameArea(result.capture("closed"), result.capture("before"), wholeScreen));
        }
    }
}

// The captures bracket both halves of a click: "held" must equal "open", and only "answered",
// taken after the release, may differ.
TEST(InfoScreens, AHeldButtonAnswersOnlyOnceItIsUp) {
    // While the button is held the page stays as it is, ball included.
    struct Case {
        const char* name;
        bool about;
        Button button;
    };
    const Case cases[] = {
        {"About, left button", true, Button::left},
        {"About, right button", true, Button::right},
        {"Help, left button", false, Button::left},
        {"Help, right button", false, Button::right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        if (c.about) {
            // The picture is taken with the ball already on About, since that is where it returns
            // when the page closes.
            toItem(session, itemAbout).capture("before").press(Key::enter);
        } else {
            session.capture("before").press(Key::f1);
        }
        session.capture("open").buttonDown(c.button).capture("held").buttonUp(c.button);
        session.capture("answered").press(Key::esc).requestEnd();
        const Result result = runProgram(session);
        EXPECT_TRUE(sameArea(result.capture("held"), result.capture("open"), wholeScreen));
        EXPECT_EQ(ballAt(result.capture("held")), ballOnPage);
        // Both buttons close About, but in the help only the right one goes back; the left one
        // turns to the second page.
        if (c.about || c.button == Button::right) {
            EXPECT_TRUE(
                sameArea(result.capture("answered"), result.capture("before"), wholeScreen));
        } else {
            expectHelpPage(result.capture("answered"), 1);
        }
    }
}

// The mouse moves the ball away before F1, but no item is picked in this session, so the ball goes
// back to ballStart.
TEST(Help, TheBallReturnsToTheLastPickNotWhereF1WasPressed) {
    Session session;
    session.moveMouse(30, 30).press(Key::f1).press(Key::esc).capture("after").requestEnd();
    const Result result = runProgram(session);
    EXPECT_EQ(ballAt(result.capture("after")), ballStart);
}

// The About page: four centred lines from y 102, then the description at
// x 304 from y 142.
void expectAboutPage(const Capture& screen) {
    // Characters are 8 pixels wide, so half a line is 4 pixels per character. TORVEX, with 6
    // characters, starts at 452 - 24 = 428. The axis 452 is the middle of the page area from 286
    // to 618.
    const auto centred = [&](int k) {
        const std::string_view line = optionWords[10 + k];
        const int x = 452 - 4 * static_cast<int>(line.size());
        EXPECT_TRUE(showsText(screen, x, 102 + 8 * k, platform::black, line, platform::lightGray))
            << line;
    };
    for (int k = 0; k < 4; ++k) {
        centred(k);
    }
    // The loop above compares the screen with the table only; these two checks tie the table to
    // the expected name and version.
    EXPECT_EQ(optionWords[10], "TORVEX");
    EXPECT_NE(optionWords[11].find("1.0"), std::string_view::npos);
    // The third and fourth lines come from the table, so for them only the drawing and the
    // position are checked. The other four are spelled out and pin the wording too.
    const std::string_view own[] = {
        "TORVEX is a raytracing animation",
        "generator for the Persistence of",
        optionWords[16],
        optionWords[17],
        "TORVEX generates polygonal structures",
        "of recursively descending radii.",
    };
    for (int k = 0; k < 6; ++k) {
        EXPECT_TRUE(
            showsText(screen, 304, 142 + 8 * k, platform::black, own[k], platform::lightGray))
            << own[k];
    }
    // The line between the two parts stays empty.
    EXPECT_TRUE(allOf(screen, {286, 134, 618, 141}, platform::lightGray));
    EXPECT_EQ(ballAt(screen), ballOnPage);
}

TEST(About, ShowsWhatTheProgramIsWithTheItemSunken) {
    Session session;
    openItem(session, itemAbout).capture("open").press(Key::esc).requestEnd();
    const Result result = runProgram(session);
    const Capture& open = result.capture("open");
    expectAboutPage(open);
    // A dark top edge marks the item as sunken, as it does for a field being edited.
    EXPECT_TRUE(allOf(open, {114, itemTop(13), 260, itemTop(13)}, platform::darkGray));
    // No prompt: the bottom bar stays empty.
    EXPECT_TRUE(allOf(open, {3, 307, 636, 346}, platform::lightGray));
}

TEST(About, AnyButtonOrKeyClosesItAndIsUsedUp) {
    struct Case {
        const char* name;
        // For the two buttons the key is not used; Key::esc merely fills the place.
        int how;  // 0 left button, 1 right button, 2 and up: the key
        Key key;
    };
    // Several of these keys mean something in the menu: Esc opens Quit, F1 opens the help and an
    // arrow moves the ball. If one were passed on after closing the page, the screen would differ
    // from "before".
    const Case cases[] = {
        {"left button", 0, Key::esc}, {"right button", 1, Key::esc}, {"Esc", 2, Key::esc},
        {"Enter", 2, Key::enter},     {"an arrow", 2, Key::down},    {"F1", 2, Key::f1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        toItem(session, itemAbout).capture("before").press(Key::enter);
        if (c.how == 0) {
            session.click(Button::left);
        } else if (c.how == 1) {
            session.click(Button::right);
        } else {
            session.press(c.key);
        }
        // The extra move shows that the mouse still works from the restored position: the ball
        // goes from x 15 to x 25 on the About line.
        session.capture("after").moveMouse(10, 0).capture("moved").requestEnd();
        const Result result = runProgram(session);
        // The screen is back, the ball where About was picked, untouched by
        // the key that closed the page; the mouse moves it as before.
        EXPECT_TRUE(sameArea(result.capture("after"), result.capture("before"), wholeScreen));
        EXPECT_EQ(ballAt(result.capture("moved")), (Point{25, textLine(itemAbout)}));
    }
}

// Unlike a help page, which takes all waiting keys as one answer, About takes just the x and
// leaves the Esc waiting.
TEST(About, ReadsOnlyTheKeyThatClosesIt) {
    // The Esc typed after the x is the menu's: it opens Quit.
    Session session;
    openItem(session, itemAbout).type("x\x1b").capture("quit").press('n').requestEnd();
    const Result result = runProgram(session);
    const Capture& quit = result.capture("quit");
    // NO and YES on the Quit line are the proof that the Esc reached the menu.
    EXPECT_TRUE(
        showsText(quit, 141, textLine(itemQuit), platform::green, "NO", platform::lightGray, 0));
    EXPECT_TRUE(
        showsText(quit, 213, textLine(itemQuit), platform::red, "YES", platform::lightGray, 0));
}

}  // namespace
}  // namespace torvex::editing
