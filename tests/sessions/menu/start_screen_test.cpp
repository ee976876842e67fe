// What a new user sees when the program starts.
#include <gtest/gtest.h>

#include "colors/color_table.h"
#include "support/program_session.h"
#include "ui/option_words.h"

namespace torvex::testing {
namespace {

// Runs the program once for the whole suite and lets each test look at a different part of the
// same result: text, panel edges, the preview well, the ball, the two pages and the way the run
// ended. The script gives no mouse or key input, so the captures show the screen as start-up
// leaves it. The tests only read the shared result, so their order does not matter. It must exist
// before the first test and is freed after the last.
class StartScreen : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        Session session;
        session.capture("start")
            .capture("page0", Page::page0)
            .capture("page1", Page::page1)
            .requestEnd();
        result = new Result(runProgram(session));
    }
    static void TearDownTestSuite() {
        delete result;
        // Cleared so that no stale pointer is left if the suite is set up again, as under gtest's
        // repeat option.
        result = nullptr;
    }
    static const Capture& start() { return result->capture("start"); }

    static inline Result* result = nullptr;
};

TEST_F(StartScreen, ShowsTheTitleAndTheNotice) {
    EXPECT_TRUE(showsText(start(), 6, 5, platform::blue, programTitle, platform::lightGray));
    EXPECT_TRUE(showsText(start(), 99, 5, platform::black, titleNotice, platform::lightGray));
    EXPECT_EQ(start().at(639, 0), platform::white);
    EXPECT_EQ(start().at(0, 17), platform::darkGray);
}

TEST_F(StartScreen, ShowsEveryLabelAndTheDefaultValuesInBlue) {
    // Page 0 holds the same menu without the ball, which covers "Sides".
    const Capture& menu = result->capture("page0");
    // Must come before the array below, which reads its three color names from the table; the
    // views own no characters.
    fillColorTable();
    const std::string_view values[] = {
        "3",
        "3",
        "1",
        "10",
        "1.00",
        "1.00",
        ColorTable[81].name,
        ColorTable[107].name,
        ColorTable[33].name,
        "NONE",
        "POV",
        "TRVX",
    };
    for (int item = 0; item < 15; ++item) {
        EXPECT_TRUE(showsText(menu, 6, textLine(item), platform::black, itemLabels[item],
                              platform::lightGray));
    }
    for (int item = 0; item < 12; ++item) {
        EXPECT_TRUE(showsText(menu, valueTextX, textLine(item), platform::blue, values[item],
                              platform::lightGray));
    }
    // The last three items have no value, so their fields must be plain gray. x 114 to 260 stays
    // clear of the field's edges at 113 and 262.
    for (int item = 12; item < 15; ++item) {
        EXPECT_TRUE(
            allOf(menu, 114, itemTop(item) + 2, 260, itemBottom(item) - 2, platform::lightGray))
            << itemLabels[item];
    }
}

TEST_F(StartScreen, PanelsHaveLightTopAndRightEdges) {
    const Capture& screen = start();
    // First, middle and last row stand for all 15. x 50 probes the label panel and x 200 the value
    // field; the black column at 111 parts them.
    for (int item : {0, 7, 14}) {
        const int top = itemTop(item);
        const int bottom = itemBottom(item);
        EXPECT_EQ(screen.at(50, top), platform::white);
        EXPECT_EQ(screen.at(110, top + 5), platform::white);
        EXPECT_EQ(screen.at(50, bottom), platform::darkGray);
        EXPECT_EQ(screen.at(0, top + 5), platform::darkGray);
        EXPECT_EQ(screen.at(200, top + 1), platform::white);
        EXPECT_EQ(screen.at(262, top + 5), platform::white);
        EXPECT_EQ(screen.at(113, top + 5), platform::darkGray);
        EXPECT_EQ(screen.at(111, top + 5), platform::black);
        EXPECT_EQ(screen.at(200, bottom + 1), platform::black);
    }
    EXPECT_EQ(screen.at(639, 200), platform::white);
    EXPECT_EQ(screen.at(264, 200), platform::darkGray);
    EXPECT_EQ(screen.at(300, 349), platform::darkGray);
    EXPECT_EQ(screen.at(300, 304), platform::white);
}

TEST_F(StartScreen, PreviewWellIsBlackInsideItsSunkenEdges) {
    const Capture& screen = start();
    // The shading is the reverse of a raised panel's: dark at the top and right, light at the
    // bottom and left. Corner (622, 286) belongs to the light bottom edge, so the dark right edge
    // is checked only down to y 285.
    EXPECT_TRUE(allOf(screen, 283, 37, 620, 284, platform::black));
    EXPECT_TRUE(allOf(screen, 282, 35, 622, 35, platform::darkGray));
    EXPECT_TRUE(allOf(screen, 622, 35, 622, 285, platform::darkGray));
    EXPECT_TRUE(allOf(screen, 281, 286, 622, 286, platform::white));
    EXPECT_TRUE(allOf(screen, 281, 35, 281, 286, platform::white));
}

TEST_F(StartScreen, BallStandsAtTheLeftEndOfSides) {
    EXPECT_EQ(ballAt(start()), ballStart);
}

TEST_F(StartScreen, BothPagesHoldTheSameMenuAndPageOneIsShown) {
    const Capture& page0 = result->capture("page0");
    const Capture& page1 = result->capture("page1");
    // Stops the test here, before the loop reads pixels from an empty capture.
    ASSERT_FALSE(page0.empty());
    EXPECT_EQ(page1.pixels, start().pixels);
    EXPECT_EQ(ballAt(page0), std::nullopt);
    // Apart from the ball's square the pages are the same.
    int differences = 0;
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            // The ball starts at (15, 24), so this leaves out x 10 to 20 and y 19 to 29.
            const bool underBall = std::abs(x - 15) <= 5 && std::abs(y - 24) <= 5;
            // Adds 1 for each differing pixel, so a mismatch gives one failure with a total
            // instead of thousands.
            differences += !underBall && page0.at(x, y) != page1.at(x, y);
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST_F(StartScreen, ClosingTheWindowEndsAsQuitDoes) {
    EXPECT_EQ(result->exitStatus, 0);
    EXPECT_EQ(result->output, closingLine());
}

}  // namespace
}  // namespace torvex::testing
