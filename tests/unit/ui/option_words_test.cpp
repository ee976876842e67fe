/*
 * Pins the one flat table that holds the user interface's fixed texts. The ten option words come
 * first and the help pages run to the end, so the tests reach each part through its start
 * constant. A line added or dropped in the middle shifts what follows and fails here. Texts are
 * compared whole, blanks included.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "menu/menu_items.h"
#include "ui/option_words.h"

namespace torvex {
namespace {

TEST(OptionWordsTest, OptionWordsAndTheirLookups) {
    const std::string_view words[] = {"NONE",  "X-AXIS", "Y-AXIS", "Z-AXIS", "POV",
                                      "VIVID", "TEST",   "MAKE",   "NO",     "YES"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(optionWords[static_cast<std::size_t>(i)], words[i]);
    }
    EXPECT_EQ(wordOfRotation(rotationZ), "Z-AXIS");
    EXPECT_EQ(wordOfOutput(outputVivid), "VIVID");
}

TEST(OptionWordsTest, AboutLinesFollowTheOptionWords) {
    EXPECT_EQ(optionWords[firstAboutLine], "TORVEX");
    EXPECT_EQ(optionWords[firstAboutLine + 1], "Version 1.0");
    EXPECT_EQ(optionWords[firstAboutLine + 4], "TORVEX is a raytracing animation");
    EXPECT_EQ(optionWords[firstAboutLine + 9], "of recursively descending radii.");
}

// Every help line is drawn from x = 291 in the 8-pixel font and must end
// inside the page, at x = 621.
TEST(OptionWordsTest, HelpPagesHoldTheirItemsAndFitThePage) {
    // The help pages must be the exact tail of the table: the loop further down walks from the
    // first help line to the end.
    EXPECT_EQ(firstHelpLine + helpPageCount * helpLinesPerPage, optionWordCount);
    // Pages and lines both count from 0, so page index 1 is the "page 2" of the message below.
    const auto line = [](int page, int k) {
        return optionWords[static_cast<std::size_t>(firstHelpLine + page * helpLinesPerPage + k)];
    };
    EXPECT_EQ(line(0, 0), "SIDES:");
    EXPECT_EQ(line(1, 0), "CONERADIUS:");
    EXPECT_EQ(line(2, 0), "ROTATION:");
    EXPECT_EQ(line(2, 26), "  is selected from sub-menu.");
    // An empty line is stored as one blank, because the loop below rejects entries of length zero.
    for (int k = 23; k < 27; ++k) {
        EXPECT_EQ(line(1, k), " ") << "page 2 ends in four empty lines";
    }
    // Trailing blanks are part of the text.
    EXPECT_EQ(line(0, 13), "  of the polygons, connecting the top ");
    EXPECT_EQ(line(1, 8), "  specifies the color of the outermost  ");
    std::size_t longest = 0;
    for (int i = firstHelpLine; i < optionWordCount; ++i) {
        longest = std::max(longest, optionWords[static_cast<std::size_t>(i)].size());
        EXPECT_FALSE(optionWords[static_cast<std::size_t>(i)].empty()) << i;
    }
    EXPECT_EQ(longest, 41u);
    // 41 characters take 328 pixels, so the last one is 291 + 328 - 1 = 618. A line of 42 would
    // reach 626 and leave the page.
    EXPECT_LE(291 + 8 * static_cast<int>(longest) - 1, 621);
}

TEST(OptionWordsTest, ItemLabelsTopToBottom) {
    EXPECT_EQ(itemLabels[itemSides], "Sides");
    EXPECT_EQ(itemLabels[itemSphereRadius], "SphereRadius");
    EXPECT_EQ(itemLabels[itemFilename], "Filename");
    EXPECT_EQ(itemLabels[itemQuit], "Quit");
}

}  // namespace
}  // namespace torvex
