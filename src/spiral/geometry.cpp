/*
 * Computes the corners of a spiral of nested polygons and the turn of the whole picture. A frame
 * starts from the level 0 corners, and advanceLevel then rewrites them in place for each further
 * level, using the factors levelStepFor took from the frame's twist. turnedScenePoint turns a
 * copy, so the stored corners stay flat and unturned for the next level.
 */
#include "spiral/geometry.h"

namespace torvex {

namespace {

// An odd polygon has a corner at angle π, whose 64-bit sine would be a tiny
// number instead of zero: inside this window the corner is set exactly.
constexpr double nearPiLow = 3.14159265358977;
constexpr double nearPiHigh = 3.14159265358980;

}  // namespace

double cornerAngleFor(int sides) {
    return pi * (1.0 - 2.0 / sides);
}

// 3 sides and 10 frames give 120 / 10 = 12 degrees a frame. After all frames the twist would be
// one whole sector, where the polygon covers itself again.
double computeTwistStep(int frames, int sides) {
    return ((360.0 / sides) / frames) * (pi / 180.0);
}

void fillOutermostPolygon(std::span<Vector4> vertices) {
    const double sectorAngle = pi / static_cast<double>(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const double a = static_cast<double>(2 * i + 1) * sectorAngle;
        Vector4& corner = vertices[i];
        // With 3 sides, i = 1 gives a = 3 × π / 3, which lands here.
        if (a > nearPiLow && a < nearPiHigh) {
            corner.x = 0.0;
            corner.y = -1.0;
        } else {
            corner.x = std::sin(a);
            corner.y = std::cos(a);
        }
        corner.z = 0.0;
        corner.w = 1.0;
    }
}

LevelStep levelStepFor(double cornerAngle, double twist) {
    const double sinCorner = std::sin(cornerAngle);
    const double sinTwist = std::sin(twist);
    const double cosTwist = std::cos(twist);
    const double sinCornerTwist = std::sin(cornerAngle + twist);
    // Without twist the quotient is sin(corner) / sin(corner) = 1, so nothing shrinks. A triangle
    // twisted by 60 degrees gives 0.866 / (0.866 + 0.866) = 0.5.
    return {cosTwist, sinTwist, sinCorner / (sinTwist + sinCornerTwist)};
}

void advanceLevel(std::span<Vector4> vertices, const LevelStep& step) {
    for (Vector4& corner : vertices) {
        // Both new coordinates need the old x and y, so these are read before either is written.
        const double x = corner.x;
        const double y = corner.y;
        corner.x = (x * step.cosTwist - y * step.sinTwist) * step.shrink;
        corner.y = (y * step.cosTwist + x * step.sinTwist) * step.shrink;
        corner.z = 0.0;
    }
}

std::int16_t axisFor(std::int16_t rotation, std::int16_t output) {
    // POV-Ray's y axis points up, Vivid's z axis: the menu's Y and Z swap.
    constexpr std::int16_t povAxes[] = {noAxis, 0, 1, 2};
    constexpr std::int16_t vividAxes[] = {noAxis, 0, 2, 1};
    if (rotation < 0 || rotation > 3) {
        return noAxis;
    }
    // Output 1 maps rotation 2 to axis 2 and rotation 3 to axis 1; any other output uses the
    // unswapped table.
    return output == 1 ? vividAxes[rotation] : povAxes[rotation];
}

AxisTurn axisTurnFor(std::int16_t axis, double degrees) {
    const double r = degrees * (pi / 180.0);
    return {axis, std::cos(r), std::sin(r)};
}

void turnAboutAxis(Vector4& corner, const AxisTurn& turn) {
    const double c = turn.c;
    const double s = turn.s;
    const double x = corner.x;
    const double y = corner.y;
    const double z = corner.z;
    switch (turn.axis) {
        case 0:
            corner.y = c * y + s * z;
            corner.z = c * z - s * y;
            break;
        case 1:
            corner.x = c * x - s * z;
            corner.z = c * z + s * x;
            break;
        case 2:
            corner.x = c * x + s * y;
            corner.y = c * y - s * x;
            break;
        default:
            break;
    }
}

void turnAboutAxis(Vector4& corner, std::int16_t axis, double degrees) {
    turnAboutAxis(corner, axisTurnFor(axis, degrees));
}

ScenePoint turnedScenePoint(const Vector4& corner, const AxisTurn& turn) {
    Vector4 copy = corner;
    copy.z = 0.0;
    turnAboutAxis(copy, turn);
    return sceneOf(copy);
}

}  // namespace torvex
