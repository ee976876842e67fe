// Drawing with coordinates, radii and sizes far outside the screen: the
// parts on the screen come out as they would for a small shape, the rest
// costs nothing, and no arithmetic overflows (the sanitizer build checks).
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "support/surface_fixture.h"

namespace platform {

using torvex::testing::litPixels;
using torvex::testing::pixel;
using torvex::testing::PixelSet;
using torvex::testing::rectangleSet;
using torvex::testing::SurfaceTest;
namespace {

template <typename Draw>
PixelSet litAfter(Draw&& draw) {
    cleardevice();
    setcolor(white);
    setfillstyle(solidFill, white);
    draw();
    return litPixels();
}

PixelSet lineLit(int x1, int y1, int x2, int y2) {
    return litAfter([&] { line(x1, y1, x2, y2); });
}

// A segment from (x0, y0) to (x0 + dx, y0 + dy) on the screen, and the
// same segment lengthened backwards by k times its extent, so that its far
// end lies off the screen: from (x0, y0) on, both set the same pixels, and
// the long one the same from either end.
struct Lengthened {
    int x0, y0, dx, dy, k;
};

TEST_F(SurfaceTest, ALineWithAFarOffEndSetsThePixelsOfItsPartOnTheScreen) {
    const Lengthened cases[] = {
        {0, 0, 638, 319, 1},            // shallow, just off the screen
        {0, 0, 638, 319, 3'000'000},    // far end near the bottom of the int range
        {10, 300, 600, -250, 100'000},  // shallow, rising
        {20, 0, 97, 349, 6'000'000},    // steep, falling
        {600, 340, -577, -333, 5'000},  // shallow, rising to the left
        {0, 0, 349, 349, 6'000'000},    // diagonal
        {5, 7, 0, 300, 7'000'000},      // vertical
    };
    for (const Lengthened& c : cases) {
        const int farX = c.x0 - c.k * c.dx;
        const int farY = c.y0 - c.k * c.dy;
        const int endX = c.x0 + c.dx;
        const int endY = c.y0 + c.dy;
        const PixelSet longLine = lineLit(farX, farY, endX, endY);
        // One pixel per step of the major axis: keep those from (x0, y0) on.
        const bool alongX = std::abs(c.dx) >= std::abs(c.dy);
        PixelSet fromStart;
        for (const auto& [x, y] : longLine) {
            const int along = alongX ? (x - c.x0) * c.dx : (y - c.y0) * c.dy;
            if (along >= 0) {
                fromStart.emplace(x, y);
            }
        }
        EXPECT_EQ(fromStart, lineLit(c.x0, c.y0, endX, endY))
            << c.x0 << "," << c.y0 << " k " << c.k;
        EXPECT_EQ(lineLit(endX, endY, farX, farY), longLine) << "from the other end, k " << c.k;
    }
}

TEST_F(SurfaceTest, LinesAcrossTheWholeIntRangeCrossTheScreenAsExpected) {
    EXPECT_EQ(lineLit(INT_MIN, 10, INT_MAX, 10), rectangleSet(0, 10, 639, 10));
    EXPECT_EQ(lineLit(5, INT_MAX, 5, INT_MIN), rectangleSet(5, 0, 5, 349));
    PixelSet diagonal;
    for (int i = 0; i < screenHeight; ++i) {
        diagonal.emplace(i, i);
    }
    EXPECT_EQ(lineLit(INT_MIN, INT_MIN, INT_MAX, INT_MAX), diagonal);
    EXPECT_EQ(lineLit(INT_MAX, INT_MAX, INT_MIN, INT_MIN), diagonal);
    EXPECT_TRUE(lineLit(INT_MIN, INT_MAX, INT_MIN + 1, INT_MIN).empty());
    EXPECT_TRUE(lineLit(INT_MAX, INT_MAX, INT_MAX, INT_MAX).empty());

    setviewport(600, 300, 639, 349, true);
    EXPECT_EQ(lineLit(INT_MIN, 0, INT_MAX, 0), rectangleSet(600, 300, 639, 300))
        << "the viewport's offset is added without overflow";
}

TEST_F(SurfaceTest, ShapesWithHugeExtentsAreClippedToTheViewport) {
    struct Case {
        const char* what;
        void (*draw)();
        PixelSet expected;
    };
    setviewport(100, 50, 199, 149, true);
    const Case cases[] = {
        {"bar over the whole int range", [] { bar(INT_MIN, INT_MIN, INT_MAX, INT_MAX); },
         rectangleSet(100, 50, 199, 149)},
        {"bar with swapped far corners", [] { bar(INT_MAX, 10, INT_MIN, 10); },
         rectangleSet(100, 60, 199, 60)},
        {"rectangle around the int range",
         [] { rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX); },
         {}},
        {"rectangle with one edge inside", [] { rectangle(INT_MIN, 20, INT_MAX, INT_MAX); },
         rectangleSet(100, 70, 199, 70)},
        {"circle of a negative radius", [] { circle(50, 50, -1); }, {}},
        {"circle beyond the largest radius", [] { circle(50, 50, INT_MAX); }, {}},
        {"filled ellipse of a negative radius", [] { fillellipse(50, 50, 10, INT_MIN); }, {}},
        {"filled ellipse beyond the largest radius", [] { fillellipse(50, 50, 40000, 10); }, {}},
        {"circle centred at the end of the int range", [] { circle(INT_MAX, INT_MIN, 5); }, {}},
        {"filled ellipse centred at the end of the int range",
         [] { fillellipse(INT_MIN, INT_MAX, 5, 5); },
         {}},
        {"text at the end of the int range", [] { outtextxy(INT_MAX - 3, INT_MIN, "TORVEX"); }, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(litAfter(c.draw), c.expected) << c.what;
    }
}

TEST_F(SurfaceTest, TheLargestCircleStillDrawsItsArcAcrossTheScreen) {
    const PixelSet arc = litAfter([] { circle(320 + 32767, 175, 32767); });
    EXPECT_TRUE(arc.count({320, 175})) << "its leftmost point";
    EXPECT_FALSE(arc.count({319, 175}));
    for (const auto& [x, y] : arc) {
        ASSERT_LE(x, 321) << "near the screen the arc is almost straight, at " << y;
    }
}

TEST_F(SurfaceTest, TextAtTheEndOfTheIntRangeStopsTheCurrentPositionThere) {
    setcolor(white);
    moveto(INT_MAX - 10, 0);
    outtext("ABCDEFGH");
    outtext("ABCDEFGH");
    EXPECT_EQ(surface.currentX, INT_MAX);
    EXPECT_TRUE(litPixels().empty());
}

TEST_F(SurfaceTest, ImagesOfRectanglesTooLargeToRecordCannotBeAllocated) {
    EXPECT_EQ(imagesize(INT_MIN, 0, INT_MAX, 0), SIZE_MAX);
    EXPECT_EQ(imagesize(0, 0, 0, 65535), SIZE_MAX);
    EXPECT_EQ(imagesize(0, 0, 65534, 0), 4u + 65535u);

    std::vector<std::uint8_t> image(64, 0xAB);
    getimage(INT_MIN, 0, INT_MAX, 0, image);
    EXPECT_EQ(image, std::vector<std::uint8_t>(64, 0xAB)) << "the buffer is left as it was";
}

TEST_F(SurfaceTest, ImagesAtFarOffCornersReadBlackAndPutNothing) {
    setfillstyle(solidFill, yellow);
    bar(0, 0, 639, 349);
    std::vector<std::uint8_t> image(imagesize(INT_MAX - 1, INT_MIN, INT_MAX, INT_MIN + 1));
    getimage(INT_MAX - 1, INT_MIN, INT_MAX, INT_MIN + 1, image);
    EXPECT_EQ(image, (std::vector<std::uint8_t>{2, 0, 2, 0, black, black, black, black}));

    cleardevice();
    const std::vector<std::uint8_t> white2x2{2, 0, 2, 0, white, white, white, white};
    putimage(INT_MAX, INT_MAX, white2x2);
    putimage(INT_MIN, INT_MIN, white2x2);
    EXPECT_TRUE(litPixels().empty());
    putimage(639, 349, white2x2);
    EXPECT_EQ(litPixels(), rectangleSet(639, 349, 639, 349));
}

}  // namespace
}  // namespace platform
