/*
 * Draws the menu screen and probes single pixels, straight runs and texts at fixed screen
 * positions. The fixture prepares the surface and then draws the whole frame, so each test starts
 * from a complete menu and either inspects it or draws over it. Panels are recognised by their
 * edges: a raised one is white on top and right and dark gray on bottom and left, a sunken one the
 * reverse. The layout's figures are checked on their own first, as other tests take their
 * positions from them.
 */
#include "ui/menu_layout.h"

#include <gtest/gtest.h>

#include "support/surface_fixture.h"
#include "ui/option_words.h"
#include "ui/text.h"

namespace torvex {
namespace {

using testing::allOf;
using testing::pixel;
using testing::showsText;
using testing::SurfaceTest;

class MenuFrameTest : public testing::SurfaceTest {
  protected:
    void SetUp() override {
        // The base class has to set up the surface first, since drawMenuFrame draws on it.
        SurfaceTest::SetUp();
        drawMenuFrame();
    }
};

TEST(MenuLayout, HoldsTheFiguresOfThe640x350Screen) {
    const MenuLayout& layout = menuLayout;
    // Rows repeat every 19 pixels, 18 for the item and 1 for the gap. Item 14 therefore starts at
    // 19 + 14 * 19 = 285, ends 17 lower at 302 and has its text 5 below its top, at 290.
    EXPECT_EQ(layout.itemTop[0], 19);
    EXPECT_EQ(layout.itemBottom[0], 36);
    EXPECT_EQ(layout.itemTextY[0], 24);
    EXPECT_EQ(layout.itemTop[1], 38);
    EXPECT_EQ(layout.itemTextY[1], 43);
    EXPECT_EQ(layout.itemTop[14], 285);
    EXPECT_EQ(layout.itemBottom[14], 302);
    EXPECT_EQ(layout.itemTextY[14], 290);
    for (int i = 0; i < MenuLayout::itemCount; ++i) {
        EXPECT_EQ(layout.itemLeft[i], 0);
        EXPECT_EQ(layout.itemRight[i], 262);
    }
    EXPECT_EQ(layout.previewLeft, 284);
    EXPECT_EQ(layout.previewTop, 37);
    EXPECT_EQ(layout.previewRight, 621);
    EXPECT_EQ(layout.previewBottom, 285);
}

TEST_F(MenuFrameTest, TitleBarCarriesTheTitleAndTheNoticeOnOneLine) {
    EXPECT_EQ(pixel(639, 0), platform::white);
    EXPECT_EQ(pixel(0, 17), platform::darkGray);
    EXPECT_TRUE(showsText(6, 5, platform::blue, programTitle, platform::lightGray));
    // The notice starts with six blanks, so its visible text begins six characters to the right of
    // x 99.
    ASSERT_EQ(titleNotice.substr(0, 6), "      ");
    EXPECT_TRUE(showsText(99, 5, platform::black, titleNotice, platform::lightGray));
}

TEST_F(MenuFrameTest, EveryItemHasALabelPanelAndAValuePanelWithBackgroundBetween) {
    const MenuLayout& layout = menuLayout;
    for (int i = 0; i < MenuLayout::itemCount; ++i) {
        const int top = layout.itemTop[i];
        const int bottom = layout.itemBottom[i];
        SCOPED_TRACE(itemLabels[i]);
        EXPECT_EQ(pixel(110, top), platform::white);
        EXPECT_EQ(pixel(0, bottom), platform::darkGray);
        // Column 111 separates the label panel, which ends at 110, from the value panel, which
        // runs from 112 to 262.
        EXPECT_TRUE(allOf(111, top, 111, bottom, platform::black));
        EXPECT_EQ(pixel(262, top), platform::white);
        EXPECT_EQ(pixel(112, top + 1), platform::darkGray);
        // The edges are two pixels wide, so the plain interior starts two pixels inside the panel
        // on each side. Being entirely light gray, it also shows that no value has been written
        // yet.
        EXPECT_TRUE(allOf(114, top + 2, 260, bottom - 2, platform::lightGray));
        EXPECT_TRUE(allOf(0, bottom + 1, 262, bottom + 1, platform::black));
        EXPECT_TRUE(showsText(MenuLayout::labelX, layout.itemTextY[i], platform::black,
                              itemLabels[i], platform::lightGray));
    }
}

TEST_F(MenuFrameTest, PreviewFrameHoldsASunkenBlackWell) {
    EXPECT_TRUE(allOf(263, 19, 263, 302, platform::black));
    EXPECT_EQ(pixel(639, 19), platform::white);
    EXPECT_EQ(pixel(264, 302), platform::darkGray);
    // The well (281, 35) to (622, 286): dark top and right, white bottom
    // and left, black inside.
    // Each ring's top-left, bottom-left and bottom-right corners take the
    // bottom and left color.
    EXPECT_TRUE(allOf(282, 35, 622, 35, platform::darkGray));
    EXPECT_TRUE(allOf(283, 36, 621, 36, platform::darkGray));
    EXPECT_TRUE(allOf(622, 35, 622, 285, platform::darkGray));
    EXPECT_TRUE(allOf(621, 36, 621, 284, platform::darkGray));
    EXPECT_TRUE(allOf(281, 286, 622, 286, platform::white));
    EXPECT_TRUE(allOf(282, 285, 621, 285, platform::white));
    EXPECT_TRUE(allOf(281, 35, 281, 286, platform::white));
    EXPECT_TRUE(allOf(282, 36, 282, 285, platform::white));
    EXPECT_TRUE(allOf(283, 37, 620, 284, platform::black));
    EXPECT_TRUE(allOf(264, 303, 639, 303, platform::black));
}

TEST_F(MenuFrameTest, BottomBarStartsBelowTheLastItem) {
    // The last item ends at row 302, so row 303 is the gap and the bar takes up rows 304 to 349.
    EXPECT_TRUE(allOf(0, 303, 639, 303, platform::black));
    EXPECT_TRUE(allOf(1, 304, 639, 304, platform::white));
    EXPECT_TRUE(allOf(0, 349, 639, 349, platform::darkGray));
    EXPECT_TRUE(allOf(2, 306, 637, 347, platform::lightGray));
}

TEST_F(MenuFrameTest, CapturedMenuColumnShowsEmptyValueFields) {
    // The digit lands in the first value field, and restoring the captured column must wipe it
    // out. This shows that the image was taken with the fields empty.
    drawText(122, 24, platform::blue, "3");
    restoreWindow(menuLayout.menuColumnImage, 0, 19);
    EXPECT_TRUE(allOf(114, 21, 260, 34, platform::lightGray));

    // With the page black, the title found below can only come from the restored image and not
    // from the fixture's drawing.
    platform::cleardevice();
    restoreWindow(menuLayout.titleImage, 0, 0);
    EXPECT_TRUE(showsText(6, 5, platform::blue, programTitle, platform::lightGray));
    EXPECT_TRUE(allOf(0, 18, 639, 18, platform::black));
}

TEST_F(MenuFrameTest, PromptIsASunkenBoxCentredInTheBottomBar) {
    constexpr std::string_view prompt = "Press any key or HOLD DOWN mouse button to return to menu";
    showPrompt(prompt);
    // The box covers columns 81 to 557 and rows 318 to 334. Its middle, (319, 326), is that of the
    // screen's width and of rows 303 to 349. The pixels just outside, at 80 and 558, keep the
    // bar's light gray.
    EXPECT_EQ(pixel(81, 319), platform::white);
    EXPECT_EQ(pixel(82, 334), platform::white);
    EXPECT_EQ(pixel(557, 318), platform::darkGray);
    EXPECT_EQ(pixel(100, 318), platform::darkGray);
    EXPECT_EQ(pixel(80, 326), platform::lightGray);
    EXPECT_EQ(pixel(558, 326), platform::lightGray);
    EXPECT_TRUE(showsText(91, 322, platform::magenta, prompt, platform::lightGray));

    // Redrawing the bar is what removes a prompt: the whole interior has to be plain again.
    drawBottomBar();
    EXPECT_TRUE(allOf(2, 306, 637, 347, platform::lightGray));
}

TEST_F(MenuFrameTest, ValueFieldIsRedrawnInTheGivenStyle) {
    drawValueField(5, sunkenPanel);
    const int top = menuLayout.itemTop[5];
    // The sunken style swaps the edge colors, dark on top and white below. The label panel's white
    // top at x 110 shows that only the value panel was redrawn.
    EXPECT_EQ(pixel(200, top), platform::darkGray);
    EXPECT_EQ(pixel(200, top + 17), platform::white);
    EXPECT_EQ(pixel(110, top), platform::white);
}

}  // namespace
}  // namespace torvex
