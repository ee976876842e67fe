// What the preview shows while a run goes on: the lines of every level at
// their pixels, one color per level, the counter, and the page sequence.
#include <functional>
#include <set>

#include "support/run_session.h"

namespace torvex::testing {
namespace {

// The preview area with frame 0 of the default spiral drawn as the
// generator draws it: every level's triangle at the same corners, the last
// level's color on top, and the counter.
platform::PagePixels defaultFrameZero(int topColor) {
    return drawnPage([topColor] {
        platform::setviewport(PreviewView::left, PreviewView::top, 621, 285, true);
        platform::clearviewport();
        platform::setcolor(platform::white);
        platform::outtextxy(5, 10, "Count: 1");
        platform::setcolor(topColor);
        platform::line(297, 182, 168, 8);
        platform::line(168, 8, 38, 181);
        platform::line(38, 181, 297, 182);
    });
}

// After a run the drawing page is the shown one again; the other page
// holds the frame drawn last.
void captureBothPagesAfterTheRun(Session& session) {
    session.capture("shown").capture("page 0", Page::page0).capture("page 1", Page::page1);
}

const Capture& hiddenPage(const Result& result) {
    const bool page0Shown = result.capture("page 0").pixels == result.capture("shown").pixels;
    return result.capture(page0Shown ? "page 1" : "page 0");
}

constexpr int flipsUntilFrameShown(int frame) {
    return flipsBeforeFrame(frame + 1) + 1;
}

TEST(Preview, DefaultFrameZeroDrawsTheTriangleAtItsPixels) {
    Session session;
    User(session).make();
    session.afterFlips(flipsUntilFrameShown(0)).capture("frame 0");
    session.afterFlips(1).capture("frame 1");
    User(session).quit();
    const Result result = runProgram(session);
    const Capture& screen = result.capture("frame 0");
    EXPECT_TRUE(sameRegion(screen, defaultFrameZero(platform::cyan), 284, 37, 621, 285));
    const PreviewView preview{screen};
    EXPECT_EQ(preview.at(297, 182), platform::cyan);
    EXPECT_EQ(preview.at(168, 8), platform::cyan);
    // The 64-bit cosine of the third corner's angle lies just below 0.5.
    EXPECT_EQ(preview.at(38, 181), platform::cyan);
    EXPECT_EQ(preview.at(38, 182), platform::black);

    // With the twist the levels part: each shows in its own color.
    std::set<int> colors;
    const PreviewView frameOne{result.capture("frame 1")};
    for (int y = 0; y < PreviewView::height; ++y) {
        for (int x = 0; x < PreviewView::width; ++x) {
            colors.insert(frameOne.at(x, y));
        }
    }
    EXPECT_EQ(colors, (std::set<int>{platform::black, platform::blue, platform::green,
                                     platform::cyan, platform::white}));
}

TEST(Preview, WhatDoesNotShowOnTheScreenChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(User&)> set;
    };
    const Case cases[] = {
        {"radii",
         [](User& u) { u.enterField(itemSphereRadius, "9").enterField(itemConeRadius, "0"); }},
        {"three layers without a turn", [](User& u) { u.enterField(itemLayers, "3"); }},
        {"Vivid", [](User& u) { u.chooseVivid(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        User user(session);
        c.set(user);
        user.test();
        session.afterFlips(flipsUntilFrameShown(0)).capture("frame 0");
        session.afterFlips(1).press('q');
        user.quit();
        const Result result = runProgram(session);
        EXPECT_TRUE(sameRegion(result.capture("frame 0"), defaultFrameZero(platform::cyan), 284, 37,
                               621, 285));
    }
}

// Sixteen levels: the top one, level 15, takes color 1 again, not the
// black of a sixteenth palette color.
TEST(Preview, LevelsBeyondTheFifteenthRepeatTheColorsFromBlue) {
    const std::pair<const char*, int> cases[] = {
        {"15", platform::white}, {"16", platform::blue}, {"17", platform::green}};
    for (const auto& [levels, topColor] : cases) {
        SCOPED_TRACE(levels);
        Session session;
        User user(session);
        user.enterField(itemLevels, levels).test();
        session.afterFlips(flipsUntilFrameShown(0)).capture("frame 0");
        session.afterFlips(1).press('q');
        user.quit();
        const Result result = runProgram(session);
        EXPECT_TRUE(
            sameRegion(result.capture("frame 0"), defaultFrameZero(topColor), 284, 37, 621, 285));
    }
}

TEST(Preview, TheCounterRunsFromOneToElevenAndTheLastFrameStaysHidden) {
    Session session;
    User(session).make();
    session.afterFlips(flipsBeforeFrame(0) + 1).capture("1", Page::drawing);
    for (int count = 2; count <= 11; ++count) {
        session.afterFlips(1).capture(std::to_string(count), Page::drawing);
    }
    captureBothPagesAfterTheRun(session);
    User(session).quit();
    const Result result = runProgram(session);
    for (int count = 1; count <= 11; ++count) {
        EXPECT_TRUE(showsCounter(result.capture(std::to_string(count)), count)) << count;
    }
    // Frame 10 is drawn last; the page shown afterwards holds frame 9.
    EXPECT_TRUE(showsCounter(hiddenPage(result), 11));
    EXPECT_TRUE(showsCounter(result.capture("shown"), 10));
}

TEST(Preview, OneFrameShowsTwoFrames) {
    Session session;
    User(session).enterField(itemFrames, "1").make();
    session.afterFlips(flipsBeforeFrame(0) + 1).capture("1", Page::drawing);
    session.afterFlips(1).capture("2", Page::drawing);
    captureBothPagesAfterTheRun(session);
    User(session).quit();
    const Result result = runProgram(session);
    EXPECT_TRUE(showsCounter(result.capture("1"), 1));
    EXPECT_TRUE(showsCounter(result.capture("2"), 2));
    EXPECT_TRUE(showsCounter(hiddenPage(result), 2));
    EXPECT_TRUE(showsCounter(result.capture("shown"), 1));
}

// Frame 1 of 4 about the X axis turns the picture by 90 degrees: every
// polygon is edge-on, layer 0 through the centre and layer 1 moved down by
// its depth, 0.1 plane units or 11 pixels.
TEST(Preview, ATiltAboutTheXAxisSetsTheLayersApart) {
    Session session;
    User user(session);
    user.rotateAbout('x').enterField(itemLayers, "2").enterField(itemFrames, "4").test();
    session.afterFlips(flipsUntilFrameShown(1)).capture("frame 1");
    session.afterFlips(1).press('q');
    user.quit();
    const Result result = runProgram(session);
    const PreviewView preview{result.capture("frame 1")};
    std::set<int> rows;
    for (int y = 20; y < PreviewView::height; ++y) {  // below the counter
        for (int x = 0; x < PreviewView::width; ++x) {
            if (preview.at(x, y) != platform::black) {
                rows.insert(y);
            }
        }
    }
    EXPECT_TRUE(rows.count(135) == 1) << "layer 1";
    EXPECT_TRUE(rows.count(123) + rows.count(124) >= 1) << "layer 0";
    for (const int y : rows) {
        EXPECT_TRUE(y == 123 || y == 124 || y == 135) << y;
    }
}

}  // namespace
}  // namespace torvex::testing
