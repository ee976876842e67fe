// The line editor's keys, seen through the Filename field (four
// characters) and the Frames field (three).
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "editing_session.h"

namespace torvex::editing {
namespace {

// One step of the user at the keyboard: a text typed at once, or one key.
struct Stroke {
    std::string text;
    std::optional<Key> key;
    Stroke(const char* typed) : text(typed) {}
    Stroke(Key pressed) : key(pressed) {}
};

Session& strokes(Session& session, const std::vector<Stroke>& keys) {
    for (const Stroke& s : keys) {
        if (s.key) {
            session.press(*s.key);
        } else {
            session.type(s.text);
        }
    }
    return session;
}

// Opens the field, plays the strokes and captures the field as they leave
// it; then accepts with Enter.
Result editSession(int item, const std::vector<Stroke>& keys) {
    Session session;
    openItem(session, item);
    strokes(session, keys).capture("editing").press(Key::enter).requestEnd();
    return runProgram(session);
}

constexpr int noBox = -1;

// What the edit field shows: the text from x 122 on the item's text line,
// each character in its color (blue unless colors says otherwise), and the
// cursor box around one cell, on the light gray of the field.
::testing::AssertionResult showsEdit(const Capture& screen, int item, std::string_view text,
                                     int boxCell, int boxColor, std::string_view colors = {}) {
    const int y = textLine(item);
    const Rect inside{117, y - 1, 258, y + 8};
    platform::initgraph();
    platform::setfillstyle(platform::solidFill, platform::lightGray);
    platform::bar(inside.left, inside.top, inside.right, inside.bottom);
    for (std::size_t k = 0; k < text.size(); ++k) {
        const bool magenta = k < colors.size() && colors[k] == 'm';
        platform::setcolor(magenta ? platform::magenta : platform::blue);
        platform::outtextxy(122 + 8 * static_cast<int>(k), y, text.substr(k, 1));
    }
    if (boxCell != noBox) {
        const int x = 122 + 8 * boxCell;
        platform::setcolor(boxColor);
        platform::rectangle(x - 1, y - 1, x + 7, y + 8);
    }
    const platform::PagePixels& reference = platform::pagePixels(platform::surface.activePage);
    for (int row = inside.top; row <= inside.bottom; ++row) {
        for (int col = inside.left; col <= inside.right; ++col) {
            const int expected = reference[row * platform::screenWidth + col];
            if (screen.at(col, row) != expected) {
                return ::testing::AssertionFailure()
                       << "pixel (" << col << ", " << row << ") is " << int{screen.at(col, row)}
                       << ", not " << expected;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

struct TextCase {
    const char* name;
    std::vector<Stroke> keys;
    const char* stored;
};

void checkFileNames(std::initializer_list<TextCase> cases) {
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Result result = editSession(itemFilename, c.keys);
        EXPECT_EQ(paramsOf(result)["fileName"], c.stored);
        EXPECT_EQ(result.exitStatus, 0);
    }
}

TEST(LineEditor, MovingTheCursorAndDeleting) {
    checkFileNames({
        {"Home and Del", {"ab", Key::home, Key::del}, "B"},
        {"Backspace at cell 0 does nothing", {"ab", Key::home, Key::backspace}, "AB"},
        {"Backspace deletes left of the cursor", {"abc", Key::backspace, "d"}, "ABD"},
        {"Backspace inside the text", {"abc", Key::left, Key::backspace, "x"}, "AX"},
        {"Left twice, then overwrite", {"abc", Key::left, Key::left, "x"}, "AXC"},
        {"Del inside the text", {"abc", Key::left, Key::left, Key::del}, "AC"},
        {"Right stops at the end of the text", {"ab", Key::right, "c"}, "ABC"},
        {"Right moves over a character", {"abc", Key::home, Key::right, "x"}, "AXC"},
        {"End goes after the last character", {"ab", Key::home, Key::end, "c"}, "ABC"},
        {"End on a full text stands on the last one", {"abcd", Key::home, Key::end, "x"}, "ABCX"},
    });
}

TEST(LineEditor, InsertMode) {
    checkFileNames({
        {"Home, Ins and C", {"ab", Key::home, Key::ins, "c"}, "CAB"},
        // The cursor moves on after each inserted character.
        {"two characters inserted in order", {"ab", Key::home, Key::ins, "cd"}, "CDAB"},
        {"Ins on an empty field does nothing", {Key::ins, "ab", Key::home, "c"}, "CB"},
        {"Ins again switches back", {"ab", Key::ins, Key::ins, Key::home, "c"}, "CB"},
        {"a full text takes no insertion", {"abcd", Key::home, Key::ins, "e"}, "ABCD"},
        {"Backspace in insert mode", {"abc", Key::ins, Key::left, Key::backspace, "x"}, "AXC"},
    });
}

TEST(LineEditor, AcceptsLettersDigitsAndSomeSignsOnly) {
    checkFileNames({
        {"other characters are dropped", {"a!b_?c"}, "ABC"},
        {"the signs", {"+-*"}, "+-*"},
        {"brackets and the point", {"(.)"}, "(.)"},
        {"extended keys other than the editing ones",
         {"a", Key::up, Key::pgDn, Key::f1, "b"},
         "AB"},
    });
}

TEST(LineEditor, AFullTextOnlyListensToTheKeysThatCanShortenIt) {
    checkFileNames({
        {"a fifth character is dropped", {"abcde"}, "ABCD"},
        {"Backspace", {"abcd", Key::backspace, "x"}, "ABCX"},
        {"Home", {"abcd", Key::home, "z"}, "ZBCD"},
        {"Left", {"abcd", Key::left, "z"}, "ABCZ"},
        {"Del with nothing under the cursor", {"abcd", Key::del, Key::home, "z"}, "ZBCD"},
        // Ins, Right and End come while the text is full and are dropped, so
        // the Z after Home overwrites.
        {"Ins, Right and End are dropped",
         {"abcd", Key::ins, Key::right, Key::end, "xy", Key::home, "z"},
         "ZBCD"},
    });
}

TEST(LineEditor, TheScreenFollowsTheText) {
    struct ScreenCase {
        const char* name;
        std::vector<Stroke> keys;
        const char* shown;
        int boxCell;
        int boxColor;
        const char* colors;
    };
    const ScreenCase cases[] = {
        {"the empty field", {}, "", 0, platform::blue, ""},
        {"typed text as typed", {"ab"}, "ab", 2, platform::blue, ""},
        {"a full text shows no box", {"abcd"}, "abcd", noBox, 0, ""},
        {"Backspace closes the gap",
         {"abc", Key::left, Key::left, Key::backspace},
         "bc",
         0,
         platform::blue,
         ""},
        {"Del closes the gap", {"abcd", Key::home, Key::del}, "bcd", 0, platform::blue, ""},
        {"End on a full text", {"abcd", Key::home, Key::end}, "abcd", 3, platform::blue, ""},
        {"Ins turns the box magenta", {"a", Key::ins}, "a", 1, platform::magenta, ""},
        {"inserting moves the rest right",
         {"ab", Key::home, Key::ins, "c"},
         "cab",
         1,
         platform::magenta,
         ""},
        // In insert mode the characters that Backspace moves are drawn in
        // the box's color.
        {"Backspace in insert mode",
         {"abc", Key::ins, Key::left, Key::backspace},
         "ac",
         1,
         platform::magenta,
         "bm"},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Result result = editSession(itemFilename, c.keys);
        EXPECT_TRUE(showsEdit(result.capture("editing"), itemFilename, c.shown, c.boxCell,
                              c.boxColor, c.colors));
    }
}

TEST(LineEditor, ThreeCharacterFieldHasNoBoxOnceFull) {
    const Result result = editSession(itemFrames, {"1234"});
    EXPECT_TRUE(showsEdit(result.capture("editing"), itemFrames, "123", noBox, 0));
    EXPECT_EQ(paramsOf(result).at("frames"), "123");
}

TEST(LineEditor, KeysAfterAFullTextLeaveTheMouseAlone) {
    // The 4 is dropped; from then on only keys are read, so the click does
    // not accept the text and Esc cancels it.
    Session session;
    openItem(session, itemFrames)
        .type("123")
        .press('4')
        .click(Button::left)
        .press(Key::esc)
        .capture("after")
        .requestEnd();
    const Result result = runProgram(session);
    EXPECT_TRUE(showsValue(result.capture("after"), itemFrames, "10"));
    EXPECT_EQ(paramsOf(result).at("frames"), "10");
}

}  // namespace
}  // namespace torvex::editing
