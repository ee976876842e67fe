/*
 * Draws panels on the test surface and reads single pixels and rectangles back. A panel is a set
 * of nested one-pixel rings, light on two sides and dark on the other two, around an interior that
 * may be filled. The tests cover the named styles as well as the longer call that takes the colors
 * and the number of rings directly.
 */
#include "ui/panel.h"

#include <gtest/gtest.h>

#include "support/surface_fixture.h"

namespace torvex {
namespace {

using testing::allOf;
using testing::pixel;
using testing::showsText;
using testing::SurfaceTest;

using PanelTest = testing::SurfaceTest;

TEST_F(PanelTest, RaisedPanelHasLightTopAndRightEdgesOnEachRing) {
    // Both corners belong to the panel, so this one is 11 pixels wide and high.
    drawPanel(0, 0, 10, 10, raisedPanel);

    // Outer ring: the top row but its first pixel and the right column but
    // its last one are white; the left column and the bottom row dark gray.
    EXPECT_TRUE(allOf(1, 0, 10, 0, platform::white));
    EXPECT_TRUE(allOf(10, 1, 10, 9, platform::white));
    EXPECT_TRUE(allOf(0, 0, 0, 10, platform::darkGray));
    EXPECT_TRUE(allOf(0, 10, 10, 10, platform::darkGray));
    // Inner ring.
    EXPECT_TRUE(allOf(2, 1, 9, 1, platform::white));
    EXPECT_TRUE(allOf(9, 2, 9, 8, platform::white));
    EXPECT_TRUE(allOf(1, 1, 1, 9, platform::darkGray));
    EXPECT_TRUE(allOf(1, 9, 9, 9, platform::darkGray));
    // Two rings use up offsets 0 and 1 on each side, which leaves 2 to 8 for the fill.
    EXPECT_TRUE(allOf(2, 2, 8, 8, platform::lightGray));
    // Nothing outside.
    EXPECT_TRUE(allOf(11, 0, 12, 11, platform::black));
    EXPECT_TRUE(allOf(0, 11, 12, 11, platform::black));
}

TEST_F(PanelTest, StylesGiveTheirEdgeAndFillColors) {
    struct Case {
        PanelStyle style;
        int topRight, bottomLeft, fill;
    };
    // The numbers are palette indexes; by the test above, 15, 8 and 7 are white, dark gray and
    // light gray. The flat panel has one color throughout, so its rings cannot be seen.
    const Case cases[] = {
        {raisedPanel, 15, 8, 7},
        {sunkenPanel, 8, 15, 7},
        {sunkenWellPanel, 8, 15, 0},
        {flatPanel, 7, 7, 7},
    };
    for (const Case& c : cases) {
        platform::cleardevice();
        // A blue ground shows what was not painted; on the cleared page the black interior of the
        // well would pass even without a fill.
        platform::setfillstyle(platform::solidFill, platform::blue);
        platform::bar(0, 0, 60, 60);
        drawPanel(10, 20, 50, 40, c.style);
        // The samples lie mid-edge, away from the corners where the two edge colors meet.
        EXPECT_EQ(pixel(30, 20), c.topRight);
        EXPECT_EQ(pixel(50, 30), c.topRight);
        EXPECT_EQ(pixel(30, 40), c.bottomLeft);
        EXPECT_EQ(pixel(10, 30), c.bottomLeft);
        EXPECT_TRUE(allOf(12, 22, 48, 38, c.fill));
    }
}

TEST_F(PanelTest, NoFillLeavesTheInteriorAndKeepsTheDrawingColor) {
    platform::setfillstyle(platform::solidFill, platform::magenta);
    platform::bar(0, 0, 20, 20);
    platform::setcolor(platform::yellow);

    // Yellow is neither an edge color nor the ground, so a drawing color left behind by the panel
    // would show.
    drawPanel(0, 0, 20, 20, platform::white, platform::darkGray, noFill, 2);

    EXPECT_TRUE(allOf(2, 2, 18, 18, platform::magenta));
    EXPECT_EQ(pixel(20, 0), platform::white);
    EXPECT_EQ(platform::getcolor(), platform::yellow);
}

TEST_F(PanelTest, BevelCountsTheRings) {
    // Three rings take offsets 0, 1 and 2; offset 3 is the first pixel of the fill.
    drawPanel(0, 0, 20, 20, platform::white, platform::darkGray, platform::lightGray, 3);
    EXPECT_EQ(pixel(10, 2), platform::white);
    EXPECT_EQ(pixel(10, 3), platform::lightGray);
    EXPECT_EQ(pixel(2, 10), platform::darkGray);
    EXPECT_EQ(pixel(3, 10), platform::lightGray);
}

}  // namespace
}  // namespace torvex
