/*
 * Checks the spiral's geometry from single formulas up to the walk over frames and sides. A
 * polygon is filled once as the outermost level and then advanced in place, level by level, with
 * one step derived from the corner angle and the twist. Stored corners lie on a unit circle; scene
 * coordinates scale them by 150 and flip the vertical axis, after an optional turn about an axis.
 * Twists are in radians, while turns about an axis are in degrees. The helpers rebuild the
 * expected levels and angles for the frame walk tests at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "spiral/frame_walk.h"
#include "spiral/geometry.h"

namespace torvex {
namespace {

std::string printed(double value) {
    // The largest double prints with 309 digits before the point, so with sign, point, six
    // decimals and terminator it needs 318 characters and fits.
    char text[400];
    std::snprintf(text, sizeof text, "%.6lf", value);
    return text;
}

std::string printed(ScenePoint p) {
    return "(" + printed(p.x) + ", " + printed(p.height) + ")";
}

// The twist of frame f of an animation of the given frames, reached by
// repeated addition as a run does.
double twistOfFrame(int sides, int frames, int frame) {
    // For 3 sides and 10 frames this is 120 / 10 = 12 degrees, or 0.209440 radians. The frame walk
    // test compares its twists with this sum for exact equality, so the order of the operations
    // and the repeated adding matter: frame * step can differ in the last bits.
    const double step = ((360.0 / sides) / frames) * (pi / 180.0);
    double twist = 0.0;
    for (int f = 0; f < frame; ++f) {
        twist += step;
    }
    return twist;
}

// The stored corners of every level of one frame.
std::vector<std::vector<Vector4>> spiralLevels(int sides, int levels, double twist) {
    // The vector's size is what tells fillOutermostPolygon the number of sides.
    std::vector<Vector4> vertices(static_cast<std::size_t>(sides));
    fillOutermostPolygon(vertices);
    const LevelStep step = levelStepFor(cornerAngleFor(sides), twist);
    std::vector<std::vector<Vector4>> result;
    for (int level = 0; level < levels; ++level) {
        // The copy is taken before advanceLevel overwrites the corners in place, so result[0] is
        // the outermost polygon.
        result.push_back(vertices);
        advanceLevel(vertices, step);
    }
    return result;
}

TEST(GeometryTest, ConstantsAndCornerAngle) {
    EXPECT_EQ(pi, std::numbers::pi);
    EXPECT_NEAR(cornerAngleFor(3) * 180.0 / pi, 60.0, 1e-12);
    EXPECT_NEAR(cornerAngleFor(4) * 180.0 / pi, 90.0, 1e-12);
}

TEST(GeometryTest, FrameZeroCornersInSceneCoordinates) {
    struct Case {
        int sides;
        std::vector<std::string> corners;
    };
    // Heights are the negated stored y times 150: the triangle's first corner has y 0.5 and height
    // -75. The corners are listed in storage order, which later tests rely on when they index a
    // polygon.
    const Case cases[] = {
        {3, {"(129.903811, -75.000000)", "(0.000000, 150.000000)", "(-129.903811, -75.000000)"}},
        {4,
         {"(106.066017, -106.066017)", "(106.066017, 106.066017)", "(-106.066017, 106.066017)",
          "(-106.066017, -106.066017)"}},
        // Corner 1's angle lies just below a right angle in 64 bits, so its
        // negated height is a tiny negative number.
        {6,
         {"(75.000000, -129.903811)", "(150.000000, -0.000000)", "(75.000000, 129.903811)",
          "(-75.000000, 129.903811)", "(-150.000000, 0.000000)", "(-75.000000, -129.903811)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sides);
        const auto levels = spiralLevels(c.sides, 3, 0.0);
        for (const auto& level : levels) {  // with no twist all levels coincide
            ASSERT_EQ(level.size(), c.corners.size());
            for (std::size_t i = 0; i < level.size(); ++i) {
                EXPECT_EQ(printed(sceneOf(level[i])), c.corners[i]) << "corner " << i;
                EXPECT_EQ(level[i].z, 0.0);
                EXPECT_EQ(level[i].w, 1.0);
            }
        }
    }
}

TEST(GeometryTest, OddPolygonsHaveTheirCornerAtPiExactly) {
    for (int sides = 3; sides <= 999; sides += 2) {
        std::vector<Vector4> vertices(static_cast<std::size_t>(sides));
        fillOutermostPolygon(vertices);
        // Integer division picks the middle corner, such as 1 of 3 or 499 of 999.
        const Vector4& top = vertices[static_cast<std::size_t>(sides / 2)];
        // The sine of the double nearest to pi is about 1.2e-16, and an x of that size would fail
        // here. Since -0.0 also equals 0.0, the printed text below is what rules out a negative
        // zero.
        ASSERT_EQ(top.x, 0.0) << sides;
        ASSERT_EQ(top.y, -1.0) << sides;
        EXPECT_EQ(printed(sceneOf(top)), "(0.000000, 150.000000)");
    }
}

TEST(GeometryTest, TwistedLevelsOfTheDefaultAnimation) {
    const double twist12 = twistOfFrame(3, 10, 1);
    EXPECT_EQ(printed(twist12), "0.209440");
    // This agrees with sin 60 / (sin 12 + sin 72) in degrees, that is 0.866025 / 1.158969.
    EXPECT_EQ(printed(shrinkFactor(cornerAngleFor(3), twist12)), "0.747238");
    const auto levels = spiralLevels(3, 3, twist12);
    // The radius is 150 * 0.747238 = 112.0857 and the corner has turned from 30 to 42 degrees
    // below the horizontal. Its height stays at -75 because it slides along the triangle's bottom
    // side. The next level shrinks and turns once more, to 54 degrees and radius 83.7548.
    EXPECT_EQ(printed(sceneOf(levels[1][0])), "(83.295939, -75.000000)");
    EXPECT_EQ(printed(sceneOf(levels[2][0])), "(49.229810, -67.759021)");

    EXPECT_EQ(printed(shrinkFactor(cornerAngleFor(3), twistOfFrame(3, 10, 2))), "0.618034");
}

// The next level's corner i lies on the side from corner i − 1 to corner i
// of the level before: the turn is clockwise, toward the corner before.
TEST(GeometryTest, EachLevelsCornersLieOnTheSidesOfTheLevelBefore) {
    std::mt19937_64 random(7);
    for (int sides = 3; sides <= 12; ++sides) {
        // The twist stays below one corner-to-corner turn, 120 degrees for a triangle. Beyond that
        // a corner would leave the side it is checked against.
        std::uniform_real_distribution<double> twists(0.0, 2.0 * pi / sides);
        for (int trial = 0; trial < 50; ++trial) {
            const double twist = twists(random);
            const auto levels = spiralLevels(sides, 2, twist);
            for (int i = 0; i < sides; ++i) {
                // Adding sides before the modulo keeps the index from going negative: corner 0 is
                // preceded by corner sides - 1.
                const Vector4& a = levels[0][static_cast<std::size_t>((i + sides - 1) % sides)];
                const Vector4& b = levels[0][static_cast<std::size_t>(i)];
                const Vector4& p = levels[1][static_cast<std::size_t>(i)];
                // A cross product of zero puts p on the line through a and b. The projection below
                // then places it between them: 0 is at a, 1 is at b.
                const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                const double along = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) /
                                     ((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
                ASSERT_NEAR(cross, 0.0, 1e-12) << sides << " sides, twist " << twist;
                ASSERT_GE(along, -1e-12);
                ASSERT_LE(along, 1.0 + 1e-12);
            }
        }
    }
}

TEST(GeometryTest, AFullCycleMovesEveryCornerOnByOnePlace) {
    for (int sides = 3; sides <= 9; ++sides) {
        SCOPED_TRACE(sides);
        // Ten of ten steps add up to 360 / sides degrees, the full angle between neighbouring
        // corners. The polygon then covers itself without shrinking, and corner i lands where
        // corner i - 1 was. The added steps carry rounding errors, hence the tolerances.
        const double twist = twistOfFrame(sides, 10, 10);
        EXPECT_NEAR(shrinkFactor(cornerAngleFor(sides), twist), 1.0, 1e-12);
        const auto levels = spiralLevels(sides, 2, twist);
        for (int i = 0; i < sides; ++i) {
            const Vector4& moved = levels[1][static_cast<std::size_t>(i)];
            const Vector4& before = levels[0][static_cast<std::size_t>((i + sides - 1) % sides)];
            EXPECT_NEAR(moved.x, before.x, 1e-12);
            EXPECT_NEAR(moved.y, before.y, 1e-12);
        }
    }
}

// The preview maps a corner to trunc(168 + 150 x), trunc(124 + 116 y); the
// third corner's cosine lies just below 0.5, so its y truncates to 181.
TEST(GeometryTest, DefaultTriangleInPreviewPixels) {
    const auto levels = spiralLevels(3, 1, 0.0);
    // The first corner gives 168 + 129.9 = 297.9 and 124 + 58 = 182, the second 168 and 124 - 116
    // = 8. The casts cut toward zero, so 297.9 becomes 297.
    const int expected[3][2] = {{297, 182}, {168, 8}, {38, 181}};
    for (int i = 0; i < 3; ++i) {
        const Vector4& c = levels[0][static_cast<std::size_t>(i)];
        EXPECT_EQ(static_cast<int>(168 + 150.0 * c.x), expected[i][0]) << i;
        EXPECT_EQ(static_cast<int>(124 + 116 * c.y), expected[i][1]) << i;
    }
}

TEST(GeometryTest, AxisDependsOnTheRayTracersAxes) {
    struct Case {
        std::int16_t rotation;
        std::int16_t pov;
        std::int16_t vivid;
    };
    // The second argument of axisFor picks the column, 0 for pov and 1 for vivid. Rotations 2 and
    // 3 swap their axes between the two.
    const Case cases[] = {{0, noAxis, noAxis}, {1, 0, 0}, {2, 1, 2}, {3, 2, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(axisFor(c.rotation, 0), c.pov) << c.rotation;
        EXPECT_EQ(axisFor(c.rotation, 1), c.vivid) << c.rotation;
    }
}

TEST(GeometryTest, QuarterTurnsAboutEachAxis) {
    struct Case {
        std::int16_t axis;
        Vector4 before;
        Vector4 after;
    };
    // In right-handed axes these turns run against the right-hand rule: about axis 0, y goes to -z
    // and z goes to y. The cosine of 90 degrees is about 6e-17 in doubles, so x, y and z need a
    // tolerance, while w has to stay exactly as it was.
    const Case cases[] = {
        {0, {0, 1, 0, 1}, {0, 0, -1, 1}},
        {0, {0, 0, 1, 1}, {0, 1, 0, 1}},
        {1, {1, 0, 0, 1}, {0, 0, 1, 1}},
        {1, {0, 0, 1, 1}, {-1, 0, 0, 1}},
        {2, {1, 0, 0, 1}, {0, -1, 0, 1}},
        {2, {0, 1, 0, 1}, {1, 0, 0, 1}},
        {7, {0.5, 0.25, 2, 3}, {0.5, 0.25, 2, 3}},  // any other axis: nothing changes
        {noAxis, {0.5, 0.25, 2, 3}, {0.5, 0.25, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        Vector4 v = c.before;
        turnAboutAxis(v, c.axis, 90.0);
        EXPECT_NEAR(v.x, c.after.x, 1e-15);
        EXPECT_NEAR(v.y, c.after.y, 1e-15);
        EXPECT_NEAR(v.z, c.after.z, 1e-15);
        EXPECT_EQ(v.w, c.after.w);
    }
}

TEST(GeometryTest, ATurnTakenOnceEqualsTheTurnComputedPerCorner) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> coordinate(-1.5, 1.5);
    std::uniform_real_distribution<double> degrees(-720.0, 720.0);
    for (int i = 0; i < 100000; ++i) {
        // The values cycle through -1, 0, 1 and 2, so every fourth corner is given an axis that
        // turns nothing.
        const auto axis = static_cast<std::int16_t>(i % 4 - 1);
        const double angle = degrees(random);
        const Vector4 corner{coordinate(random), coordinate(random), coordinate(random), 1.0};
        Vector4 once = corner;
        Vector4 perCorner = corner;
        turnAboutAxis(once, axisTurnFor(axis, angle));
        turnAboutAxis(perCorner, axis, angle);
        // Comparing bytes is stricter than comparing values, as it also tells -0.0 from 0.0. Both
        // forms therefore have to do the same arithmetic in the same order.
        ASSERT_EQ(std::memcmp(&once, &perCorner, sizeof once), 0) << axis << " " << angle;
    }
}

TEST(GeometryTest, TiltedNinetyDegreesTheSpiralShowsEdgeOn) {
    const auto levels = spiralLevels(5, 3, twistOfFrame(5, 4, 1));
    // Rotation 1 is axis 0, so the tilt moves a corner's y into z and leaves x untouched. The
    // height is only near zero because of the inexact cosine, but x must match exactly.
    const AxisTurn tilt = axisTurnFor(axisFor(1, 0), 90.0);
    for (const auto& level : levels) {
        for (const Vector4& corner : level) {
            const ScenePoint p = turnedScenePoint(corner, tilt);
            EXPECT_NEAR(p.height, 0.0, 1e-13);
            EXPECT_EQ(p.x, sceneOf(corner).x);
        }
    }
}

TEST(GeometryTest, WithoutAnAxisTheCopiesEqualTheStoredCorners) {
    const auto levels = spiralLevels(7, 4, 0.3);
    // Rotation 0 yields noAxis, so the 123 degrees must have no effect at all, not even a rounding
    // difference.
    const AxisTurn none = axisTurnFor(axisFor(0, 1), 123.0);
    for (const auto& level : levels) {
        for (const Vector4& corner : level) {
            const ScenePoint p = turnedScenePoint(corner, none);
            EXPECT_EQ(p.x, 150.0 * corner.x);
            EXPECT_EQ(p.height, -(150.0 * corner.y));
        }
    }
}

TEST(FrameWalkTest, FramesComeInOrderWithTheirAnglesAddedUp) {
    struct Case {
        int sides;
        int frames;
    };
    for (const Case c : {Case{3, 10}, Case{5, 7}, Case{7, 999}}) {
        SCOPED_TRACE(std::to_string(c.sides) + " sides, " + std::to_string(c.frames) + " frames");
        int next = 0;
        double axisAngle = 0.0;
        const bool whole = forEachFrame(c.frames, c.sides, [&](const FrameAngles& angles) {
            EXPECT_EQ(angles.frame, next);
            EXPECT_EQ(angles.twist, twistOfFrame(c.sides, c.frames, next));
            EXPECT_EQ(angles.axisAngle, axisAngle);
            // Kept as a running sum, 36 degrees a frame for 10 frames, because the check above is
            // for exact equality with the walk's own sum.
            axisAngle += 360.0 / c.frames;
            ++next;
            return true;
        });
        EXPECT_TRUE(whole);
        EXPECT_EQ(next, c.frames);
    }
}

TEST(FrameWalkTest, StopsAtTheFrameTheVisitGivesUpOn) {
    int visited = 0;
    EXPECT_FALSE(forEachFrame(10, 3, [&](const FrameAngles& angles) {
        ++visited;
        // Frames 0, 1 and 2 continue and frame 3 ends the walk. It has already been counted by
        // then, which makes four visits.
        return angles.frame < 3;
    }));
    EXPECT_EQ(visited, 4);
}

// Each side runs from a corner to the next, the last back to the first,
// level by level from the outermost, in the turned scene coordinates.
TEST(FrameWalkTest, SidesGoAroundEachLevelInTurn) {
    const int sides = 5;
    const int levels = 3;
    const double twist = 0.3;
    const auto corners = spiralLevels(sides, levels, twist);
    const AxisTurn turn = axisTurnFor(axisFor(2, 0), 40.0);
    // Working space for one polygon; only its size matters, as the walk fills in the corners
    // itself.
    std::vector<Vector4> room(static_cast<std::size_t>(sides));
    std::size_t side = 0;
    forEachSide(room, levels, levelStepFor(cornerAngleFor(sides), twist), turn,
                [&](ScenePoint from, ScenePoint to, int level) {
                    // With 5 sides, side 7 belongs to level 1 and runs from corner 2 to 3. Side 9
                    // closes that level, from corner 4 back to 0.
                    const std::size_t s = side % sides;
                    ASSERT_EQ(level, static_cast<int>(side / sides));
                    const auto& polygon = corners[static_cast<std::size_t>(level)];
                    const ScenePoint start = turnedScenePoint(polygon[s], turn);
                    const ScenePoint end = turnedScenePoint(polygon[(s + 1) % sides], turn);
                    EXPECT_EQ(printed(from), printed(start)) << "side " << side;
                    EXPECT_EQ(printed(to), printed(end)) << "side " << side;
                    ++side;
                });
    // A failed ASSERT inside the lambda leaves only that call and skips the increment, so the
    // count also shows whether every side was checked.
    EXPECT_EQ(side, static_cast<std::size_t>(sides * levels));
}

}  // namespace
}  // namespace torvex
