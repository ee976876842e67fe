// The shape of the spiral in one frame: the outermost polygon, the shrinking
// and turning from level to level, and the turn of the whole picture about
// an axis.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>

#include "spiral/vector4.h"

namespace torvex {

// All angles use this π; degrees become radians through pi / 180.
inline const double pi = 4.0 * std::atan(1.0);

// Plane units to scene units, and pixels across in the preview.
constexpr double sceneScale = 150.0;
// Depth of one layer step, declared as DPT in the setup files.
constexpr double layerDepth = 50.0;
// The camera of both setup files stands on the spiral's axis this far in
// front of layer 0 (POV-Ray's location <0, 0, -550>, Vivid's from 0 -550 0);
// the layers lie behind layer 0, away from it.
constexpr double cameraDistance = 550.0;

// The interior angle of the regular polygon, π × (1 − 2 / sides); once per run.
double cornerAngleFor(int sides);

// ((360 / sides) / frames) degrees, in radians: the change of the twist
// from one frame to the next; a run adds it up frame by frame.
double computeTwistStep(int frames, int sides);

// Writes the corners of level 0: corner i at angle (2i + 1) × (π / sides),
// measured from the positive y axis toward the positive x axis.
void fillOutermostPolygon(std::span<Vector4> vertices);

// What a frame's twist does to each level, computed once per frame.
struct LevelStep {
    double cosTwist = 1.0;
    double sinTwist = 0.0;
    double shrink = 1.0;  // how much smaller each level is than the one before
};

LevelStep levelStepFor(double cornerAngle, double twist);
inline double shrinkFactor(double cornerAngle, double twist) {
    return levelStepFor(cornerAngle, twist).shrink;
}

// Replaces each corner in place by the matching corner of the next level.
void advanceLevel(std::span<Vector4> vertices, const LevelStep& step);

// The axis the picture turns about for the menu's rotation and output
// choice: 0, 1, 2, or noAxis.
constexpr std::int16_t noAxis = -1;
std::int16_t axisFor(std::int16_t rotation, std::int16_t output);

// A turn about an axis with its cosine and sine taken once: the same for
// every corner of a frame.
struct AxisTurn {
    std::int16_t axis = noAxis;
    double c = 1.0;
    double s = 0.0;
};

// r = degrees × (π / 180), c = cos r, s = sin r.
AxisTurn axisTurnFor(std::int16_t axis, double degrees);

// Turns the corner in place; an axis other than 0, 1 or 2 leaves it alone.
// Both forms give bit-identical results.
void turnAboutAxis(Vector4& corner, const AxisTurn& turn);
void turnAboutAxis(Vector4& corner, std::int16_t axis, double degrees);

// A corner as the scene files print it: y is negated so that up in the
// picture is up in the scene.
struct ScenePoint {
    double x = 0.0;
    double height = 0.0;
};

inline ScenePoint sceneOf(const Vector4& corner) {
    return {sceneScale * corner.x, -(sceneScale * corner.y)};
}

// The scene coordinates of a stored corner's copy (z = 0.0) after the turn.
ScenePoint turnedScenePoint(const Vector4& corner, const AxisTurn& turn);

}  // namespace torvex
