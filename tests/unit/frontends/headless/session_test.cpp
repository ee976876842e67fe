// The headless device driving small programs of its own, the way a test of
// the whole program drives TORVEX.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "frontends/headless/session.h"
#include "platform/end_requests.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"

namespace headless {
namespace {

using namespace platform;

// Echoes every key word it reads, drawing a mark per key as a real program
// would, and ends with status 0 on Esc.
int keyEcho() {
    initgraph();
    for (int column = 0;; ++column) {
        while (!kbhit()) {
        }
        // Reading takes the key off the queue, so the next wait is for a new one.
        const std::uint16_t word = readKeyWord();
        // Printed before the test for Esc, so the word that ends the program appears in the output
        // too.
        std::printf("%04X\n", word);
        line(column, 0, column, 5);
        if (word == 0x011B) {
            return 0;
        }
    }
}

TEST(HeadlessSession, DeliversKeysAsTheirBiosWordsAndCollectsOutputAndStatus) {
    Session session;
    // Two keys come from type: 'Z' as 2C5A and '.' as 342E. Esc comes last because keyEcho returns
    // on it.
    const Result result =
        session.press(Key::f1).press('a').type("Z.").press(Key::left).press(Key::esc).run(keyEcho);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_FALSE(result.scriptRanOut);
    EXPECT_EQ(result.output, "3B00\n1E61\n2C5A\n342E\n4B00\n011B\n");
}

// Prints the keys waiting together at each wait for input.
int keyGroups() {
    initgraph();
    for (;;) {
        while (!kbhit()) {
        }
        std::string group;
        // Empties the queue, so a group holds whatever arrived together.
        while (kbhit()) {
            // The low byte of a key word is its character.
            group += static_cast<char>(readKeyWord() & 0xFF);
            setcolor(white);  // the program reacts on screen before it looks again
            line(0, 0, 9, 0);
        }
        std::printf("[%s]", group.c_str());
        // The loop has no end of its own, so the text is flushed here rather than left to a normal
        // exit.
        std::fflush(stdout);
    }
    return 0;
}

// The text "abc" forms one group, while 'd' and 'e' each need a wait of their own. The program is
// still waiting when the script is used up, which gives scriptRanOut and the status -1 instead of
// a status of its own.
TEST(HeadlessSession, TypedTextArrivesAtOnceAndPressedKeysOneWaitEach) {
    Session session;
    const Result result = session.type("abc").press('d').press('e').run(keyGroups);
    EXPECT_TRUE(result.scriptRanOut);
    EXPECT_EQ(result.exitStatus, -1);
    EXPECT_EQ(result.output, "[abc][d][e]");
}

// Shows a red page 0 and draws page 1 green without showing it, then waits.
int twoPages() {
    initgraph();
    setfillstyle(solidFill, red);
    bar(0, 0, 639, 349);
    setactivepage(1);
    setfillstyle(solidFill, green);
    bar(10, 10, 20, 20);
    while (!kbhit()) {
    }
    // The key must be taken here: left in the queue, it would satisfy the second wait at once and
    // the program would return instead of staying on page 1.
    readKeyWord();
    setvisualpage(1);
    while (!kbhit()) {
    }
    return 0;
}

// The three captures come before Enter in the script, so they see the first wait, with page 0
// shown and page 1 being drawn. Enter then lets the program show page 1, and there the script runs
// out, which is why "final" is green at 15,15 where "shown" was red. A capture that was never made
// is empty and gives 0xFF for a pixel, outside the sixteen colours.
TEST(HeadlessSession, CapturesEitherPageWhenTheProgramWaits) {
    Session session;
    const Result result = session.capture("shown")
                              .capture("drawing", Page::drawing)
                              .capture("zero", Page::page0)
                              .press(Key::enter)
                              .run(twoPages);
    EXPECT_TRUE(result.scriptRanOut);
    EXPECT_EQ(result.capture("shown").at(0, 0), red);
    EXPECT_EQ(result.capture("drawing").at(15, 15), green);
    EXPECT_EQ(result.capture("drawing").at(0, 0), black);
    EXPECT_EQ(result.capture("zero").at(15, 15), red);
    EXPECT_EQ(result.capture("final").at(15, 15), green) << "final is the page shown at the end";
    EXPECT_TRUE(result.capture("missing").empty());
    EXPECT_EQ(result.capture("missing").at(0, 0), 0xFF);
}

// An animation that never waits: it flips, draws and tests for a key.
int animation() {
    initgraph();
    for (int frame = 0;; ++frame) {
        // Draws on one page while the other is shown: frame 0 draws page 0 and shows page 1, frame
        // 1 the reverse.
        setactivepage(frame % 2);
        setvisualpage(1 - frame % 2);
        // The remainder keeps the line within the 350 rows however long the animation runs.
        line(0, frame % 300, 100, frame % 300);
        if (kbhit()) {
            std::printf("stopped in frame %d\n", frame);
            std::exit(2);
        }
    }
    return 0;
}

// Each frame flips once before it tests for a key, so the first flip belongs to frame 0 and a key
// due after 3 flips is seen in frame 2.
TEST(HeadlessSession, AfterFlipsDeliversInputWhileTheProgramIsBusy) {
    for (const int flips : {1, 3, 40}) {
        Session session;
        const Result result = session.afterFlips(flips).press(' ').run(animation);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.output, "stopped in frame " + std::to_string(flips - 1) + "\n");
    }
}

// The key in the script is never delivered, since the animation does not wait for it, so the
// script has not run out when the limit ends the program. The last screen can still be captured.
TEST(HeadlessSession, APollLimitEndsAProgramThatNeverWaits) {
    Session session;
    const Result result = session.pollLimit(10'000).press(' ').run(animation);
    EXPECT_TRUE(result.watchdogFired);
    EXPECT_FALSE(result.scriptRanOut);
    EXPECT_EQ(result.exitStatus, -1);
    EXPECT_FALSE(result.capture("final").empty());
}

// Reports the mouse as the program sees it: its handler keeps the buttons,
// and it reads them afresh on every pass of its wait.
struct Handled {
    std::uint16_t events, buttons;
    std::int16_t x, y;
};
// Global because the handler is a plain function with no argument through which to reach the
// program's state.
Handled handled;

void keepState(std::uint16_t events, std::uint16_t buttons, std::int16_t x, std::int16_t y) {
    handled = {events, buttons, x, y};
}

int mouseReport() {
    initgraph();
    if (mouseReset() == 0) {
        std::printf("no mouse\n");
        std::exit(1);
    }
    mouseSetHandler(31, keepState);
    for (;;) {
        // Cleared before each wait, so that only an event newer than the last pass ends it.
        handled.events = 0;
        for (;;) {
            const MouseMotion motion = mouseReadMotion();
            if (motion.dx != 0 || motion.dy != 0) {
                std::printf("moved %d,%d to %d,%d\n", motion.dx, motion.dy, handled.x, handled.y);
            }
            // Polled on each pass, since the wait ends on events that the handler stores.
            mousePollButtons();
            if (handled.events != 0 || kbhit()) {
                break;
            }
        }
        if (kbhit()) {
            std::exit(0);
        }
        // Motion without a button also ends the wait; buttons is then 0 and the program simply
        // waits again.
        if (handled.buttons != 0) {
            std::printf("buttons %d\n", handled.buttons);
            // The comma makes each pass poll first and test afterwards, so the handler's latest
            // state is the one tested.
            while (mousePollButtons(), handled.buttons != 0) {
            }
            std::printf("released\n");
        }
        line(0, 0, 1, 1);
    }
    return 0;
}

// The motion of 5,-3 ends at 325,172, so the pointer started at 320,175, the middle of the 640 by
// 350 screen. Left is reported as 1 and right as 2. A click must show as a press and a release
// separately, or the program would miss the button held down.
TEST(HeadlessSession, ClicksAreSeenAsPressesAndMotionAsCounts) {
    Session session;
    const Result result = session.moveMouse(5, -3)
                              .click(Button::left)
                              .buttonDown(Button::right)
                              .buttonUp(Button::right)
                              .press(Key::esc)
                              .run(mouseReport);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, "moved 5,-3 to 325,172\nbuttons 1\nreleased\nbuttons 2\nreleased\n");
}

TEST(HeadlessSession, StartsWithoutAMouseWhenAsked) {
    Session session;
    const Result result = session.withoutMouse().run(mouseReport);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.output, "no mouse\n");
}

int startGraphicsOrSay() {
    initgraph();
    // Kept in a variable because BGI's graphresult clears the error once it is read; a second call
    // might not give the same code.
    const int code = graphresult();
    if (code != grOk) {
        std::printf("Graphics error occurred::%s\n", grapherrormsg(code).c_str());
        return 1;
    }
    std::printf("ok\n");
    return 0;
}

TEST(HeadlessSession, AFailingDisplayGivesItsReason) {
    Session session;
    const Result result = session.failGraphics("no display here").run(startGraphicsOrSay);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.output.find("Graphics error occurred::"), std::string::npos);
    EXPECT_NE(result.output.find("no display here"), std::string::npos);
    // A new session starts with working graphics, so the failure does not carry over from the one
    // before.
    EXPECT_EQ(Session().run(startGraphicsOrSay).output, "ok\n");
}

// Waits on endRequested alone and never looks at the keyboard, so the request has to reach a
// program that reads no keys.
int waitForEnd() {
    initgraph();
    while (!endRequested()) {
    }
    std::printf("asked to end\n");
    return 0;
}

TEST(HeadlessSession, DeliversAnEndRequest) {
    Session session;
    const Result result = session.requestEnd().run(waitForEnd);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, "asked to end\n");
}

// The names are relative, so the files land in the directory the program runs in. Each stream is a
// temporary that closes its file at the end of its statement. No graphics are started, so this
// also covers a program that never opens the display.
int writeFiles() {
    std::ofstream("TRVX.inc") << "// setup\n";
    std::ofstream("TRVX000.pov") << "#include \"TRVX.inc\"\n";
    std::printf("written\n");
    return 0;
}

TEST(HeadlessSession, TheProgramsFilesOutliveTheSession) {
    // Declared outside the block to outlive the session. The checks after it read names and
    // contents from the result although the directory is gone, so the result must hold them
    // itself.
    Result result;
    std::filesystem::path dir;
    {
        Session session;
        result = session.run(writeFiles);
        dir = result.dir;
        EXPECT_TRUE(std::filesystem::exists(dir / "TRVX.inc"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir)) << "the session cleans up after itself";
    EXPECT_EQ(result.exitStatus, 0) << "a program that returns ends with status 0";
    EXPECT_EQ(result.files(), (std::vector<std::string>{"TRVX.inc", "TRVX000.pov"}));
    EXPECT_TRUE(result.hasFile("TRVX000.pov"));
    EXPECT_FALSE(result.hasFile("TRVX001.pov"));
    EXPECT_EQ(result.readFile("TRVX.inc"), "// setup\n");
}

TEST(HeadlessSession, KeptFilesStayForInspection) {
    std::filesystem::path dir;
    {
        Session session;
        dir = session.keepFiles().run(writeFiles).dir;
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "TRVX.inc"));
    // With keepFiles the session leaves the clearing up to its caller. The directory above goes as
    // well, not just the one the program ran in.
    std::filesystem::remove_all(dir.parent_path());
}

TEST(HeadlessSession, SavesACaptureAsAPng) {
    Session session;
    const Result result = session.capture("screen").run(twoPages);
    const auto file = std::filesystem::temp_directory_path() / "torvex-capture-test.png";
    result.capture("screen").savePng(file);
    // libpng's simplified interface needs the structure zeroed and its version set before reading
    // begins.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str()));
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 350u);
    // Only the header was read, so the read is never finished and its memory has to be released
    // here.
    png_image_free(&image);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace headless
