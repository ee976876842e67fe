/*
 * Checks the drawing of lines, rectangles, bars, circles and ellipses by looking at the pixels
 * they leave on the page. litPixels gives the set of pixels that are not black, so exact shapes
 * are compared as sets and colors are sampled with pixel. Helpers draw a bevelled panel, isolate a
 * single line and measure the extent of a shape. Tests that draw several shapes in turn clear the
 * page between them, since leftovers would join the set.
 */
#include <algorithm>
#include <cmath>
#include <random>

#include "support/surface_fixture.h"

namespace platform {

using torvex::testing::litPixels;
using torvex::testing::pixel;
using torvex::testing::PixelSet;
using torvex::testing::rectangleSet;
using torvex::testing::SurfaceTest;
namespace {

// A bevelled panel drawn the way the menu draws it: a solid bar, then per
// ring the top and right edges in one color and the bottom and left edges
// in the other, in this order.
void drawPanel(int left, int top, int right, int bottom, int topRight, int bottomLeft, int fill,
               int bevel) {
    const int saved = getcolor();
    setcolor(topRight);
    // A fill of -1 means no bar, and what lies inside the bevel stays.
    if (fill != -1) {
        setfillstyle(solidFill, fill);
        bar(left, top, right, bottom);
    }
    for (int k = 0; k < bevel; ++k) {
        // Each ring lies one pixel further in: a panel from 0 to 10 has its second ring from 1 to
        // 9.
        const int l = left + k, t = top + k, r = right - k, b = bottom - k;
        setcolor(topRight);
        line(l, t, r, t);
        line(r, t, r, b);
        // These two edges come last and so take the corners they share with the others. The top
        // left, bottom left and bottom right pixels get this color, and the top right one keeps
        // the first.
        setcolor(bottomLeft);
        line(r, b, l, b);
        line(l, b, l, t);
    }
    setcolor(saved);
}

TEST_F(SurfaceTest, RaisedPanelHasLightTopRightEdgesAndDarkBottomLeftEdges) {
    drawPanel(0, 0, 10, 10, white, darkGray, lightGray, 2);

    // The order of the tests mirrors the drawing order: left and bottom are asked first because
    // they win the shared corners, and the outer ring comes before the inner.
    auto expected = [](int x, int y) {
        // Outer ring: left column and bottom row dark, the rest of the top
        // row and right column white.
        if (x == 0 || y == 10)
            return darkGray;
        if (y == 0 || x == 10)
            return white;
        // Inner ring.
        if (x == 1 || y == 9)
            return darkGray;
        if (y == 1 || x == 9)
            return white;
        return lightGray;
    };
    for (int y = 0; y <= 10; ++y) {
        for (int x = 0; x <= 10; ++x) {
            EXPECT_EQ(pixel(x, y), expected(x, y)) << "at " << x << "," << y;
        }
    }
    EXPECT_EQ(pixel(11, 5), black);
    EXPECT_EQ(pixel(5, 11), black);
    // Without the restore at the end of drawPanel this would be dark gray, the last edge color.
    EXPECT_EQ(getcolor(), white) << "the panel leaves the drawing color as it was";
}

TEST_F(SurfaceTest, PanelWithoutFillLeavesItsInteriorAlone) {
    setfillstyle(solidFill, blue);
    bar(0, 0, 20, 20);
    drawPanel(0, 0, 20, 20, white, darkGray, -1, 2);
    // The edges recolor pixels of the blue square, so the number of lit pixels stays the same; a
    // larger one would mean drawing outside it.
    EXPECT_EQ(litPixels().size(), 21u * 21u);
    // Two rings on a square from 0 to 20 leave 2 to 18 inside.
    for (int y = 2; y <= 18; ++y) {
        for (int x = 2; x <= 18; ++x) {
            ASSERT_EQ(pixel(x, y), blue);
        }
    }
}

PixelSet linePixels(int x1, int y1, int x2, int y2) {
    // Clearing first makes the result hold this line alone, at the cost of whatever the test had
    // drawn before.
    cleardevice();
    line(x1, y1, x2, y2);
    return litPixels();
}

struct LineCase {
    int x1, y1, x2, y2;
    PixelSet pixels;
};

TEST_F(SurfaceTest, LinesSetEveryPixelOfTheSegmentIncludingBothEnds) {
    // The cases cover a single point, both straight directions, both diagonals and a shallow
    // slope. In the last one the exact height at x = 1 and x = 3 is 0.5 and 1.5, and the smaller y
    // is expected.
    const LineCase cases[] = {
        {3, 4, 3, 4, {{3, 4}}},
        {2, 5, 6, 5, {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}},
        {7, 9, 7, 6, {{7, 6}, {7, 7}, {7, 8}, {7, 9}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {4, 0, 0, 4, {{4, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 4}}},
        {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(linePixels(c.x1, c.y1, c.x2, c.y2), c.pixels)
            << "line " << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

// Any segment: the same pixels from either end, one pixel per step along
// the major axis, connected, both ends set.
TEST_F(SurfaceTest, RandomLinesAreTheSameFromEitherEndAndConnected) {
    // A fixed seed gives the same segments on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> xs(0, 120), ys(0, 90);
    for (int i = 0; i < 300; ++i) {
        const int x1 = xs(random), y1 = ys(random), x2 = xs(random), y2 = ys(random);
        const PixelSet forward = linePixels(x1, y1, x2, y2);
        ASSERT_EQ(forward, linePixels(x2, y2, x1, y1)) << x1 << "," << y1 << " " << x2 << "," << y2;
        ASSERT_TRUE(forward.count({x1, y1}) && forward.count({x2, y2}));
        // The longer of the two distances is the number of steps. From 0, 0 to 4, 2 that is 4
        // steps and 5 pixels.
        const std::size_t steps =
            static_cast<std::size_t>(std::max(std::abs(x2 - x1), std::abs(y2 - y1)));
        ASSERT_EQ(forward.size(), steps + 1);
        for (const auto& [x, y] : forward) {
            const bool end = (x == x1 && y == y1) || (x == x2 && y == y2);
            int neighbours = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    // Counts set pixels among the eight around this one, leaving out the pixel
                    // itself.
                    neighbours += (dx != 0 || dy != 0) && forward.count({x + dx, y + dy});
                }
            }
            // A single point has no neighbour, an end needs one and a pixel in between needs two,
            // or the line would have a gap.
            ASSERT_GE(neighbours, steps == 0 ? 0 : end ? 1 : 2);
        }
    }
}

TEST_F(SurfaceTest, RectangleIsItsFourEdgesInTheDrawingColor) {
    setcolor(yellow);
    rectangle(10, 20, 14, 23);
    PixelSet expected;
    for (int x = 10; x <= 14; ++x) {
        // Corners are inserted twice, which a set absorbs: 10 + 8 - 4 gives 14 pixels.
        expected.insert({{x, 20}, {x, 23}});
    }
    for (int y = 20; y <= 23; ++y) {
        expected.insert({{10, y}, {14, y}});
    }
    EXPECT_EQ(litPixels(), expected);
    EXPECT_EQ(pixel(12, 20), yellow);
}

// bar fills exactly its inclusive rectangle, whichever corners are given
// first, in the fill color and without an outline.
TEST_F(SurfaceTest, BarFillsExactlyItsInclusiveRectangle) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> xs(0, screenWidth - 1), ys(0, screenHeight - 1);
    // An outline in the drawing color would show at the corner checked below whenever the fill is
    // not white itself.
    setcolor(white);
    for (int i = 0; i < 40; ++i) {
        cleardevice();
        const int x1 = xs(random), y1 = ys(random), x2 = xs(random), y2 = ys(random);
        // Runs through colors 1 to 15 and leaves out 0, because a black bar would not count as
        // lit.
        setfillstyle(solidFill, 1 + i % 15);
        bar(x1, y1, x2, y2);
        ASSERT_EQ(litPixels(), rectangleSet(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                                            std::max(y1, y2)));
        ASSERT_EQ(pixel(x1, y1), 1 + i % 15);
    }
}

TEST_F(SurfaceTest, BarWithTheEmptyPatternClearsToBlack) {
    setfillstyle(solidFill, red);
    bar(0, 0, 9, 9);
    // The empty pattern paints black even with red given as its color, so 6 by 6 pixels go out.
    setfillstyle(emptyFill, red);
    bar(2, 2, 7, 7);
    EXPECT_EQ(litPixels().size(), 100u - 36u);
}

// The extreme pixels of a shape on the drawing page.
struct Extent {
    // The limits start the wrong way round, so the first pixel replaces all four. With no pixels,
    // left stays greater than right.
    int left = screenWidth, top = screenHeight, right = -1, bottom = -1;
};

Extent extentOf(const PixelSet& pixels) {
    Extent e;
    for (const auto& [x, y] : pixels) {
        e.left = std::min(e.left, x);
        e.right = std::max(e.right, x);
        e.top = std::min(e.top, y);
        e.bottom = std::max(e.bottom, y);
    }
    return e;
}

TEST_F(SurfaceTest, CircleIsARoundRingWithoutAspectCorrection) {
    for (const int radius : {1, 2, 5, 12, 40}) {
        cleardevice();
        setcolor(yellow);
        circle(100, 100, radius);
        const PixelSet ring = litPixels();
        const Extent e = extentOf(ring);
        EXPECT_EQ(e.left, 100 - radius);
        EXPECT_EQ(e.right, 100 + radius);
        EXPECT_EQ(e.top, 100 - radius);
        EXPECT_EQ(e.bottom, 100 + radius);
        for (const auto& [x, y] : ring) {
            ASSERT_EQ(pixel(x, y), yellow);
            // Mirroring about column 100 turns x into 200 - x, and likewise for rows; the diagonal
            // swaps the two offsets. For 103, 96 the partners are 97, 96 and 103, 104 and 96, 103.
            ASSERT_TRUE(ring.count({200 - x, y}) && ring.count({x, 200 - y}) &&
                        ring.count({100 + (y - 100), 100 + (x - 100)}))
                << "the ring is symmetric about both axes and the diagonal";
            // For radius 5, a pixel may lie between 4.25 and 5.75 from the centre.
            ASSERT_NEAR(std::hypot(x - 100, y - 100), radius, 0.75);
        }
        EXPECT_EQ(pixel(100, 100), black) << "a circle is not filled";
    }
}

// The ball cursor: a filled disc of radius 4 inside a ring of radius 5.
TEST_F(SurfaceTest, BallCursorIsElevenPixelsAcrossAndFitsItsSaveBuffer) {
    setcolor(white);
    setfillstyle(solidFill, red);
    // The disc covers columns 46 to 54 and the ring then adds 45 and 55, which makes 11.
    fillellipse(50, 60, 4, 4);
    setcolor(yellow);
    circle(50, 60, 5);
    const Extent e = extentOf(litPixels());
    EXPECT_EQ(e.right - e.left + 1, 11);
    EXPECT_EQ(e.bottom - e.top + 1, 11);
    EXPECT_EQ(pixel(50, 60), red);
    EXPECT_EQ(pixel(46, 60), white) << "the disc's rim takes the drawing color";
    EXPECT_EQ(pixel(55, 60), yellow);
    // The save area is 11 by 11 pixels plus a header of 4 bytes, 125 in all.
    EXPECT_LE(imagesize(45, 55, 55, 65), 200u);
}

TEST_F(SurfaceTest, FillEllipseFillsInsideItsRim) {
    setcolor(green);
    setfillstyle(solidFill, blue);
    fillellipse(200, 100, 30, 12);
    const PixelSet shape = litPixels();
    const Extent e = extentOf(shape);
    // The radii count from the centre pixel: 200 - 30 = 170, and 100 + 12 = 112 at the bottom.
    EXPECT_EQ(e.left, 170);
    EXPECT_EQ(e.right, 230);
    EXPECT_EQ(e.top, 88);
    EXPECT_EQ(e.bottom, 112);
    // Every row is one unbroken span with the rim at both of its ends.
    for (int y = e.top; y <= e.bottom; ++y) {
        // Finds the outermost set pixels of the row; -1 marks a row in which none has been found.
        // The second pass then looks for black gaps between them.
        int first = -1, last = -1;
        for (int x = e.left; x <= e.right; ++x) {
            if (shape.count({x, y})) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        ASSERT_GE(first, 0);
        for (int x = first; x <= last; ++x) {
            ASSERT_NE(pixel(x, y), black) << x << "," << y;
        }
        EXPECT_EQ(pixel(first, y), green);
        EXPECT_EQ(pixel(last, y), green);
        // Ends equally far from column 200 add up to twice 200.
        EXPECT_EQ(first + last, 400) << "symmetric about the centre";
    }
    EXPECT_EQ(pixel(200, 100), blue);
}

}  // namespace
}  // namespace platform
