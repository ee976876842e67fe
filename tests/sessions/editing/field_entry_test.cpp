// Typing new values into the numeric fields and the Filename field.
#include <gtest/gtest.h>

#include <string>

#include "editing_session.h"

namespace torvex::editing {
namespace {

enum class Finish { enter, esc, leftButton, rightButton };

Session& finish(Session& session, Finish how) {
    switch (how) {
        case Finish::enter:
            return session.press(Key::enter);
        case Finish::esc:
            return session.press(Key::esc);
        case Finish::leftButton:
            return session.click(Button::left);
        case Finish::rightButton:
            return session.click(Button::right);
    }
    return session;
}

struct FieldCase {
    const char* name;
    int item;
    std::string typed;
    Finish how;
    std::string shown;   // what the value field shows afterwards
    std::string param;   // the field in the parameter set
    std::string stored;  // its value at the end
};

// Types into the item's field and checks what is shown and stored.  A value
// that did not change must leave the field exactly as the menu drew it.
void checkField(const FieldCase& c, const std::string& startValue) {
    SCOPED_TRACE(c.name);
    Session session;
    session.capture("start");
    openItem(session, c.item);
    if (!c.typed.empty()) {
        session.type(c.typed);
    }
    finish(session, c.how).capture("after").requestEnd();
    const Result result = runProgram(session);
    const Capture& after = result.capture("after");
    EXPECT_TRUE(showsValue(after, c.item, c.shown));
    EXPECT_EQ(paramsOf(result)[c.param], c.stored);
    if (c.shown == startValue) {
        EXPECT_TRUE(sameArea(after, result.capture("start"),
                             {112, itemTop(c.item), 262, itemBottom(c.item)}));
    }
    EXPECT_EQ(result.exitStatus, 0);
}

TEST(NumberField, EnterAndTheLeftButtonStoreEscAndTheRightButtonKeep) {
    const FieldCase cases[] = {
        {"7 then Esc", itemSides, "7", Finish::esc, "3", "sides", "3"},
        {"7 then Enter", itemSides, "7", Finish::enter, "7", "sides", "7"},
        {"7 then the left button", itemSides, "7", Finish::leftButton, "7", "sides", "7"},
        {"7 then the right button", itemSides, "7", Finish::rightButton, "3", "sides", "3"},
        {"Enter at once", itemFrames, "", Finish::enter, "10", "frames", "10"},
        {"a full text, then the left button", itemFrames, "123", Finish::leftButton, "123",
         "frames", "123"},
        {"a full text, then the right button", itemFrames, "123", Finish::rightButton, "10",
         "frames", "10"},
    };
    for (const FieldCase& c : cases) {
        checkField(c, c.item == itemSides ? "3" : "10");
    }
}

TEST(NumberField, IntegerFieldsTakeTheLeadingNumberRaisedToTheirMinimum) {
    const FieldCase cases[] = {
        {"-3 in Sides", itemSides, "-3", Finish::enter, "3", "sides", "3"},
        {"2 in Sides", itemSides, "2", Finish::enter, "3", "sides", "3"},
        {"0 in Levels", itemLevels, "0", Finish::enter, "1", "levels", "1"},
        {"(5) does not begin with a number", itemLevels, "(5)", Finish::enter, "1", "levels", "1"},
        {"a letter is typed, then converted", itemSides, "x7", Finish::enter, "3", "sides", "3"},
        {"3x in Frames", itemFrames, "3x", Finish::enter, "3", "frames", "3"},
        {"1 2 stops at the space", itemFrames, "1 2", Finish::enter, "1", "frames", "1"},
        {"5.9 drops the fraction", itemFrames, "5.9", Finish::enter, "5", "frames", "5"},
        {"abc in Frames", itemFrames, "abc", Finish::enter, "1", "frames", "1"},
        {"1e2 is read as 100", itemFrames, "1e2", Finish::enter, "100", "frames", "100"},
        // Beyond a 16-bit field: taken like an empty entry.
        {"9e9 leaves Frames", itemFrames, "9e9", Finish::enter, "10", "frames", "10"},
        {"three characters at most", itemLayers, "1234", Finish::enter, "123", "layers", "123"},
    };
    for (const FieldCase& c : cases) {
        checkField(c, std::string(c.item == itemFrames ? "10" : c.item == itemLayers ? "1" : "3"));
    }
}

TEST(NumberField, RadiiKeepWhatIsTypedAndShowTwoDecimals) {
    const FieldCase cases[] = {
        {"12.75", itemSphereRadius, "12.75", Finish::enter, "12.75", "sphereRadius", "12.75"},
        {"1.234 shows 1.23", itemSphereRadius, "1.234", Finish::enter, "1.23", "sphereRadius",
         "1.234"},
        {"0 is accepted", itemSphereRadius, "0", Finish::enter, "0.00", "sphereRadius", "0"},
        {"-4 gives 0.0", itemConeRadius, "-4", Finish::enter, "0.00", "coneRadius", "0"},
        {"-0 is 0, not a negative zero", itemSphereRadius, "-0", Finish::enter, "0.00",
         "sphereRadius", "0"},
        {"six characters at most", itemConeRadius, "123.4567", Finish::enter, "123.45",
         "coneRadius", "123.45"},
        // Too wide for the value field: taken like an empty entry.
        {"1e99 leaves the radius", itemConeRadius, "1e99", Finish::enter, "1.00", "coneRadius",
         "1"},
        {"Esc", itemConeRadius, "5", Finish::esc, "1.00", "coneRadius", "1"},
    };
    for (const FieldCase& c : cases) {
        checkField(c, "1.00");
    }
}

TEST(FilenameField, StoresUpperCaseAndKeepsTheNameOnAnEmptyEntry) {
    const FieldCase cases[] = {
        {"ab", itemFilename, "ab", Finish::enter, "AB", "fileName", "AB"},
        {"xyz", itemFilename, "xyz", Finish::enter, "XYZ", "fileName", "XYZ"},
        {"digits and signs", itemFilename, "a(1)", Finish::enter, "A(1)", "fileName", "A(1)"},
        {"four characters at most", itemFilename, "abcdef", Finish::enter, "ABCD", "fileName",
         "ABCD"},
        {"nothing typed", itemFilename, "", Finish::enter, "TRVX", "fileName", "TRVX"},
        {"Esc", itemFilename, "ab", Finish::esc, "TRVX", "fileName", "TRVX"},
        {"the right button", itemFilename, "ab", Finish::rightButton, "TRVX", "fileName", "TRVX"},
        // Names that would lead out of the current folder, or are folders
        // themselves, are refused as an empty entry is.
        {"/", itemFilename, "/", Finish::enter, "TRVX", "fileName", "TRVX"},
        {"../x", itemFilename, "../x", Finish::enter, "TRVX", "fileName", "TRVX"},
        {"a/b", itemFilename, "a/b", Finish::enter, "TRVX", "fileName", "TRVX"},
        {"..", itemFilename, "..", Finish::enter, "TRVX", "fileName", "TRVX"},
        {"....", itemFilename, "....", Finish::enter, "TRVX", "fileName", "TRVX"},
        {"a leading dot is a name", itemFilename, ".a", Finish::enter, ".A", "fileName", ".A"},
        // POV-Ray's command line takes no file name that starts with a
        // blank, and one at the end is unseen.
        {"a blank first", itemFilename, " ab", Finish::enter, "TRVX", "fileName", "TRVX"},
        {"a blank last", itemFilename, "ab ", Finish::enter, "TRVX", "fileName", "TRVX"},
    };
    for (const FieldCase& c : cases) {
        checkField(c, "TRVX");
    }
}

TEST(FieldEntry, StartsEmptyEvenAfterACancelledEntry) {
    // The text buffer is shared by every field; a cancelled text must not
    // come back behind a shorter one.
    Session session;
    openItem(session, itemFrames).type("123").press(Key::esc);
    session.press(Key::enter).type("4").press(Key::enter).capture("frames");
    toItem(session, itemFilename, itemFrames)
        .press(Key::enter)
        .type("q")
        .press(Key::enter)
        .requestEnd();
    const Result result = runProgram(session);
    EXPECT_TRUE(showsValue(result.capture("frames"), itemFrames, "4"));
    const Params params = paramsOf(result);
    EXPECT_EQ(params.at("frames"), "4");
    EXPECT_EQ(params.at("fileName"), "Q");
}

TEST(FieldEntry, ShowsASunkenBoxWhileEditingAndTheBallReturnsWherePicked) {
    Session session;
    session.moveMouse(30, itemCentreY(itemLevels) - ballStart.y)
        .click(Button::left)
        .capture("editing")
        .type("8")
        .click(Button::left)
        .capture("after")
        .requestEnd();
    const Result result = runProgram(session);
    const Capture& editing = result.capture("editing");
    const int top = itemTop(itemLevels) + 2;
    const int bottom = itemBottom(itemLevels) - 2;
    // Sunken: dark top and right edges, light bottom and left ones.
    EXPECT_TRUE(allOf(editing, {116, top, 259, top}, platform::darkGray));
    EXPECT_TRUE(allOf(editing, {260, top, 260, bottom - 1}, platform::darkGray));
    EXPECT_TRUE(allOf(editing, {115, bottom, 260, bottom}, platform::white));
    EXPECT_TRUE(allOf(editing, {115, top, 115, bottom}, platform::white));
    // The old value is not offered: only the cursor box is in the field.
    EXPECT_TRUE(allOf(editing, {131, top + 2, 258, bottom - 2}, platform::lightGray));
    EXPECT_FALSE(ballAt(editing).has_value());

    const Capture& after = result.capture("after");
    EXPECT_TRUE(showsValue(after, itemLevels, "8"));
    EXPECT_EQ(ballAt(after), (Point{45, itemCentreY(itemLevels)}));
    EXPECT_EQ(paramsOf(result).at("levels"), "8");
}

}  // namespace
}  // namespace torvex::editing
