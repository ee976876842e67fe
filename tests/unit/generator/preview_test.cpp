// The preview's sides: one line per layer, or one for all of them when the
// depth cannot show.
#include <random>

#include "generator/preview.h"
#include "run_fixture.h"

namespace torvex::testing {
namespace {

using PreviewSideTest = RunFixture;

// Every layer's copy at its depth, turned about the axis, truncated to
// pixels and drawn.
void drawEveryLayer(const Vector4& p, const Vector4& q, int layers, std::int16_t axis,
                    double degrees) {
    // Each layer starts from fresh copies of p and q, so the turn of one layer does not carry over
    // into the next.
    for (int d = 0; d < layers; ++d) {
        Vector4 ends[2] = {p, q};
        int x[2];
        int y[2];
        for (int e = 0; e < 2; ++e) {
            // The depth is set before the turn, because a turn about an axis can mix z into x and
            // y; set afterwards, it would not reach the pixels.
            ends[e].z = 0.0 + previewLayerOffset(d);
            if (axis != noAxis) {
                turnAboutAxis(ends[e], axis, degrees);
            }
            // The cast cuts off toward zero. With a half width of 168, x = 1.2 gives 168 + 180 =
            // 348, past the area's width of 336, so some sides run over the edge.
            x[e] = static_cast<int>(previewHalfWidth + 150.0 * ends[e].x);
            y[e] = static_cast<int>(previewHalfHeight + 116.0 * ends[e].y);
        }
        platform::line(x[0], y[0], x[1], y[1]);
    }
}

// Both ways of drawing go through this same set-up, so a difference between the two pages comes
// from draw alone.
platform::PagePixels drawnWith(const std::function<void()>& draw) {
    platform::initgraph();
    preparePreviewArea();
    platform::setcolor(platform::green);
    draw();
    return platform::pagePixels(platform::surface.activePage);
}

TEST_F(PreviewSideTest, EachSideIsDrawnAsEveryLayerWouldDrawIt) {
    // The fixed seed gives the same cases on every run with the same library, so a failing case
    // number can be found again.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> coordinate(-1.2, 1.2);
    std::uniform_real_distribution<double> angle(0.0, 360.0);
    std::uniform_int_distribution<int> layerCount(1, 6);
    // Both ends are included: -1, 0, 1 and 2 can all come up.
    std::uniform_int_distribution<int> axisPick(-1, 2);
    for (int i = 0; i < 300; ++i) {
        const Vector4 p{coordinate(random), coordinate(random), 0.0, 1.0};
        const Vector4 q{coordinate(random), coordinate(random), 0.0, 1.0};
        const int layers = layerCount(random);
        const auto axis = static_cast<std::int16_t>(axisPick(random));
        const double degrees = angle(random);
        SCOPED_TRACE(::testing::Message()
                     << "case " << i << " axis " << axis << " layers " << layers);
        const platform::PagePixels expected =
            drawnWith([&] { drawEveryLayer(p, q, layers, axis, degrees); });
        const platform::PagePixels drawn =
            drawnWith([&] { drawPreviewSide(p, q, layers, axisTurnFor(axis, degrees)); });
        // Stops at the first case that differs; the trace names its number, axis and layers.
        ASSERT_TRUE(drawn == expected);
    }
}

TEST_F(PreviewSideTest, TheCentreIsHalfThePreviewArea) {
    preparePreviewArea();
    EXPECT_EQ(previewHalfWidth, 168);
    EXPECT_EQ(previewHalfHeight, 124);
}

TEST(PreviewColors, LevelsTakeColorsOneToFifteenInTurn) {
    // The pairs follow level % 15 + 1: level 14 gives 15, level 15 wraps to 1, and level 29 gives
    // 14 + 1 = 15.
    const std::pair<int, int> cases[] = {{0, 1},  {1, 2},   {14, 15}, {15, 1},
                                         {16, 2}, {29, 15}, {30, 1}};
    for (const auto& [level, color] : cases) {
        EXPECT_EQ(previewLevelColor(level), color) << level;
    }
}

}  // namespace
}  // namespace torvex::testing
