// The color picker of OuterColor, MiddleColor and InnerColor.
#include <gtest/gtest.h>

#include <string>

#include "editing_session.h"

namespace torvex::editing {
namespace {

// The list: names on rows 1 to 13 at x 269, the page marks on rows 0 and
// 14; the ball starts over "PGDN" of the top row.
constexpr Rect listArea{264, 19, 412, 302};
// Leaves out rows 0 and 14, so pages can be compared while the ball stands at different places on
// the marks.
constexpr Rect nameRows{264, itemTop(1), 412, itemBottom(13)};
// Tests that move the ball by mouse start their own record of its position from this point, so a
// changed opening position would shift all their targets.
constexpr Point ballOnOpening{403, 24};
constexpr int nameX = 269;

// Fills the table on each call, so no test depends on another having done it. The index must lie
// in the table, 0 to 125.
std::string nameOf(int index) {
    fillColorTable();
    return std::string(ColorTable[index].name);
}

// Moves the ball inside the list from one point to another.
Session& moveBall(Session& session, Point& ball, Point to) {
    // The mouse reports distances, not positions, so the caller's ball must hold the true place:
    // from {403, 24} to {300, 24} sends -103 and 0. Arrow keys move the ball without updating it.
    session.moveMouse(to.x - ball.x, to.y - ball.y);
    ball = to;
    return session;
}

// A point three pixels below the row's text line. The default x lies over the names; tests that
// check the page afterwards pass 396, where the ball hides nothing that expectPage looks at.
Point onRow(int row, int x = 300) {
    return {x, textLine(row) + 3};
}

// The names of the page, and blank rows after the last color.  The ball may
// stand on a row right of x 390.
void expectPage(const Capture& screen, int pageStart) {
    // Row 1 holds pageStart itself. On the last page, 117, row 9 is index 125 and rows 10 to 13
    // must be blank.
    for (int row = 1; row <= 13; ++row) {
        const int index = pageStart + row - 1;
        if (index <= 125) {
            EXPECT_TRUE(showsText(screen, nameX, textLine(row), platform::blue, nameOf(index),
                                  platform::lightGray))
                << "row " << row;
        } else {
            // Stops at x 385 to leave room for a ball standing at the right.
            EXPECT_TRUE(allOf(screen, {266, itemTop(row) + 2, 385, itemBottom(row) - 2},
                              platform::lightGray))
                << "row " << row;
        }
    }
}

// The page marks, with a shadow right of the list on their rows, and the
// black backdrop between the name rows and the preview frame.
void expectMarks(const Capture& screen) {
    EXPECT_TRUE(allOf(screen, {410, itemTop(1), 410, itemBottom(13)}, platform::black));
    for (const int row : {0, 14}) {
        EXPECT_TRUE(allOf(screen, {411, itemTop(row), 411, itemBottom(row)}, platform::darkGray));
        // The second shadow column starts one pixel lower than the first.
        EXPECT_TRUE(
            allOf(screen, {412, itemTop(row) + 1, 412, itemBottom(row)}, platform::darkGray));
        EXPECT_TRUE(
            showsText(screen, 285, textLine(row), platform::black, "PGUP", platform::lightGray));
        EXPECT_TRUE(
            showsText(screen, 357, textLine(row), platform::black, "PGDN", platform::lightGray));
    }
}

// Everything but the item's value field is as before.
void expectScreenBackExceptField(const Capture& after, const Capture& before, int item) {
    // Four areas surround the field: all above, all below, and the parts left and right of it on
    // the item's own rows. Columns 112 to 262 are left out, as the new color name is drawn there.
    EXPECT_TRUE(sameArea(after, before, {0, 0, 639, itemTop(item) - 1}));
    EXPECT_TRUE(sameArea(after, before, {0, itemBottom(item) + 1, 639, 349}));
    EXPECT_TRUE(sameArea(after, before, {0, itemTop(item), 111, itemBottom(item)}));
    EXPECT_TRUE(sameArea(after, before, {263, itemTop(item), 639, itemBottom(item)}));
}

// Each item is opened twice, with three page turns and Esc between, so a picker that remembered
// its last page would fail on the second capture.
TEST(ColorPicker, EveryOpeningShowsTheFirstPage) {
    for (const int item : {itemOuterColor, itemMiddleColor, itemInnerColor}) {
        SCOPED_TRACE(item);
        Session session;
        openItem(session, item).capture("first");
        pressTimes(session, Key::pgDn, 3).press(Key::esc);
        // Esc left the same item selected, so Enter opens its list again.
        session.press(Key::enter).capture("again").press(Key::esc).requestEnd();
        const Result result = runProgram(session);
        for (const char* name : {"first", "again"}) {
            SCOPED_TRACE(name);
            const Capture& screen = result.capture(name);
            expectPage(screen, 0);
            expectMarks(screen);
            EXPECT_EQ(ballAt(screen), ballOnOpening);
            // The item's field is sunken and blank while the list is open.
            EXPECT_TRUE(
                allOf(screen, {114, itemTop(item), 260, itemTop(item)}, platform::darkGray));
            EXPECT_TRUE(allOf(screen, {114, itemTop(item) + 2, 260, itemBottom(item) - 2},
                              platform::lightGray));
        }
        EXPECT_TRUE(showsText(result.capture("first"), nameX, textLine(1), platform::blue,
                              "Aquamarine", platform::lightGray));
        EXPECT_TRUE(showsText(result.capture("first"), nameX, textLine(13), platform::blue,
                              "CoolCopper", platform::lightGray));
    }
}

// 126 colors at 13 a page make ten pages, starting at 0, 13 and so on to 117. Nine turns reach the
// last, which has nine names; a further turn by key or by click must not wrap around or run past
// the end, and the same holds before the first page.
TEST(ColorPicker, PagesStopAtTheFirstAndTheLast) {
    Session session;
    Point ball = ballOnOpening;
    openItem(session, itemOuterColor).capture("first");
    session.press(Key::pgUp).capture("PgUp on the first");
    moveBall(session, ball, {300, 24}).click(Button::left).capture("PGUP on the first");
    // Back over PGDN, because the click on the last page below is made without another move, and
    // the page keys leave the ball where it is.
    moveBall(session, ball, ballOnOpening);
    pressTimes(session, Key::pgDn, 9).capture("last");
    session.press(Key::pgDn).capture("tenth PgDn");
    session.click(Button::left).capture("PGDN on the last");
    pressTimes(session, Key::pgUp, 9).capture("back to the first");
    session.press(Key::esc).requestEnd();
    const Result result = runProgram(session);

    const Capture& last = result.capture("last");
    expectPage(last, 117);
    EXPECT_TRUE(
        showsText(last, nameX, textLine(1), platform::blue, "Turquoise", platform::lightGray));
    EXPECT_TRUE(
        showsText(last, nameX, textLine(9), platform::blue, "YellowGreen", platform::lightGray));
    for (const char* name : {"tenth PgDn", "PGDN on the last"}) {
        // Comparing with the capture of the last page shows that the extra turn changed no name
        // row.
        EXPECT_TRUE(sameArea(result.capture(name), last, nameRows)) << name;
    }
    for (const char* name : {"PgUp on the first", "PGUP on the first", "back to the first"}) {
        // Nine turns back from 117 end at 0, so the rows must match the opening page pixel for
        // pixel.
        EXPECT_TRUE(sameArea(result.capture(name), result.capture("first"), nameRows)) << name;
    }
}

// Tries the marks on both rows, by mouse and by Enter, and at the column where one gives way to
// the other.
TEST(ColorPicker, TheMarksOnBothRowsTurnPagesByClickAndByKey) {
    struct Case {
        const char* name;
        Point at;
        bool byKey;  // Enter instead of a click
        int pageStart;
    };
    // Starting from the page at 13 makes both directions visible: PGDN leads to 26 and PGUP to 0.
    // The border lies between x 337 and 338.
    const Case cases[] = {
        {"PGDN on the top row", {380, 24}, false, 26},
        {"PGDN on the bottom row", {380, 290}, false, 26},
        {"PGUP on the bottom row", {300, 290}, false, 0},
        {"the gap column counts as PGUP", {337, 24}, false, 0},
        {"the first column of PGDN", {338, 24}, false, 26},
        {"Enter on PGDN", {380, 290}, true, 26},
        {"Enter on PGUP", {300, 24}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // From the second page.
        Session session;
        Point ball = ballOnOpening;
        openItem(session, itemMiddleColor).press(Key::pgDn);
        moveBall(session, ball, c.at);
        if (c.byKey) {
            session.press(Key::enter);
        } else {
            session.click(Button::left);
        }
        // Turning a page leaves the list open, so Esc is needed to get back to the menu before the
        // end.
        session.capture("after").press(Key::esc).requestEnd();
        const Result result = runProgram(session);
        expectPage(result.capture("after"), c.pageStart);
        // 107 is the default, so the click or Enter on a mark turned the page without also picking
        // a color.
        EXPECT_EQ(paramsOf(result)["middleColor"], "107");
    }
}

// The index follows from the page and the row, pageTurns * 13 + row - 1: Sienna is 8 * 13 + 4 - 1
// = 107, and the last name is 9 * 13 + 9 - 1 = 125. Mouse, Enter and Space must give the same
// result.
TEST(ColorPicker, APickSetsTheItemsColorWithItsFloats) {
    struct Case {
        const char* name;
        int item;
        int pageTurns;
        int row;
        enum { click, enter, space } how;
        // The stem of the parameter names; "Color" and "Rgbf" are added to it below.
        const char* param;
        int index;
    };
    const Case cases[] = {
        {"click on row 13", itemOuterColor, 0, 13, Case::click, "outer", 12},
        {"Enter on row 13", itemOuterColor, 0, 13, Case::enter, "outer", 12},
        {"Space on row 13", itemOuterColor, 0, 13, Case::space, "outer", 12},
        {"Sienna for OuterColor", itemOuterColor, 8, 4, Case::click, "outer", 107},
        {"MiddleColor", itemMiddleColor, 2, 1, Case::click, "middle", 26},
        {"InnerColor on the last name", itemInnerColor, 9, 9, Case::enter, "inner", 125},
    };
    // What the three items hold when nothing is picked. All three are checked after each pick, so
    // one that also changed a neighbor would be caught.
    const std::map<std::string, int> defaults = {{"outer", 81}, {"middle", 107}, {"inner", 33}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        Point ball = ballOnOpening;
        // The capture is taken with the item selected but its list still closed, to match the
        // state the pick returns to.
        toItem(session, c.item).capture("before").press(Key::enter);
        pressTimes(session, Key::pgDn, c.pageTurns);
        moveBall(session, ball, onRow(c.row));
        switch (c.how) {
            case Case::click:
                session.click(Button::left);
                break;
            case Case::enter:
                session.press(Key::enter);
                break;
            case Case::space:
                session.press(Key::space);
                break;
        }
        session.capture("after").requestEnd();
        const Result result = runProgram(session);
        const Params params = paramsOf(result);
        for (const auto& [target, index] : defaults) {
            const int expected = target == c.param ? c.index : index;
            // The index and the color's floats are separate parameters, and a pick has to update
            // both together.
            EXPECT_EQ(params.at(target + "Color"), std::to_string(expected)) << target;
            EXPECT_EQ(params.at(target + "Rgbf"), rgbfOfRow(expected)) << target;
        }
        const Capture& after = result.capture("after");
        // The new name must be in the field, which the comparison after it leaves out.
        EXPECT_TRUE(showsValue(after, c.item, nameOf(c.index)));
        expectScreenBackExceptField(after, result.capture("before"), c.item);
    }
}

// The ball is moved by keys alone here, so the pick must use its present position and not the last
// one the mouse reported.
TEST(ColorPicker, EnterAndSpacePickWhereTheArrowKeysTookTheBall) {
    // 49 steps of 5 pixels take the ball from y 24 to y 269 on row 13.
    for (const Key pick : {Key::enter, Key::space}) {
        Session session;
        openItem(session, itemOuterColor);
        pressTimes(session, Key::down, 49);
        // Twenty steps of 5 pixels go from x 403 to 303, over the names, where row 13 of the first
        // page is index 12.
        pressTimes(session, Key::left, 20).capture("moved").press(pick).requestEnd();
        const Result result = runProgram(session);
        EXPECT_EQ(ballAt(result.capture("moved")), (Point{303, 269}));
        EXPECT_EQ(paramsOf(result).at("outerColor"), "12");
    }
}

// Esc and the right button both close the list without choosing, even after other pages have been
// shown.
TEST(ColorPicker, CancelAfterPagingChangesNothing) {
    struct Case {
        const char* name;
        bool rightButton;
    };
    for (const Case& c : {Case{"Esc", false}, Case{"the right button", true}}) {
        SCOPED_TRACE(c.name);
        Session session;
        toItem(session, itemInnerColor).capture("before").press(Key::enter);
        pressTimes(session, Key::pgDn, 3);
        if (c.rightButton) {
            session.click(Button::right);
        } else {
            session.press(Key::esc);
        }
        session.capture("after").requestEnd();
        const Result result = runProgram(session);
        // The whole screen is compared, the item's field included, since after a cancel the old
        // value must be back in it.
        EXPECT_TRUE(sameArea(result.capture("after"), result.capture("before"), {0, 0, 639, 349}));
        const Params params = paramsOf(result);
        EXPECT_EQ(params.at("innerColor"), "33");
        EXPECT_EQ(params.at("innerRgbf"), rgbfOfRow(33));
    }
}

// Row 12 of the last page would be index 117 + 11 = 128, past the last color, 125. Neither a click
// nor Enter there may choose it or close the list.
TEST(ColorPicker, TheBlankRowsOfTheLastPageChooseNothing) {
    Session session;
    Point ball = ballOnOpening;
    openItem(session, itemOuterColor);
    pressTimes(session, Key::pgDn, 9);
    // The x of 396 keeps the ball clear of the area expectPage checks for blankness.
    moveBall(session, ball, onRow(12, 396)).click(Button::left).press(Key::enter).capture("open");
    // The click is over: moving onto a name afterwards picks nothing.
    moveBall(session, ball, onRow(5, 396)).capture("moved");
    // The list is still open, so Esc has to close it; the color then must be the default, 81.
    session.press(Key::esc).requestEnd();
    const Result result = runProgram(session);
    expectPage(result.capture("open"), 117);
    EXPECT_EQ(ballAt(result.capture("open")), onRow(12, 396));
    expectPage(result.capture("moved"), 117);
    EXPECT_EQ(ballAt(result.capture("moved")), onRow(5, 396));
    EXPECT_EQ(paramsOf(result).at("outerColor"), "81");
}

// Picking on release would take row 3 of the new page, index 15, instead of leaving the default.
TEST(ColorPicker, APageTurnByClickWaitsForTheRelease) {
    // Held down on "PGDN" and dragged onto a name, the button picks nothing.
    Session session;
    Point ball = ballOnOpening;
    // No move is needed first, as the ball opens over PGDN.
    openItem(session, itemOuterColor).buttonDown(Button::left);
    moveBall(session, ball, onRow(3, 396)).buttonUp(Button::left).capture("released");
    session.press(Key::esc).requestEnd();
    const Result result = runProgram(session);
    // The page at 13 also shows that holding the button turned one page and did not repeat.
    expectPage(result.capture("released"), 13);
    EXPECT_EQ(ballAt(result.capture("released")), onRow(3, 396));
    EXPECT_EQ(paramsOf(result).at("outerColor"), "81");
}

// Unlike a press that turns a page, one on PGUP has nothing to turn here, so the button stays live
// and the drag ends in a pick.
TEST(ColorPicker, AButtonHeldOnPgUpOfTheFirstPageCanBeDraggedOntoAName) {
    Session session;
    Point ball = ballOnOpening;
    openItem(session, itemOuterColor);
    moveBall(session, ball, {300, 24}).buttonDown(Button::left);
    // Row 3 of the first page is index 2. The pick closes the list, so no Esc comes before the
    // end.
    moveBall(session, ball, onRow(3)).buttonUp(Button::left).requestEnd();
    const Result result = runProgram(session);
    EXPECT_EQ(paramsOf(result).at("outerColor"), "2");
}

}  // namespace
}  // namespace torvex::editing
