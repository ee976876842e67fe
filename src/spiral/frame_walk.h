// The frames of a run and the sides of one frame, walked as a MAKE run
// walks them: the same angles, the same corners, in the same order.  What
// samples or checks a run's numbers walks them here, so that it sees the
// numbers the scene files print.
#pragma once

#include <cstddef>
#include <span>

#include "spiral/geometry.h"
#include "spiral/vector4.h"

namespace torvex {

// The twist (radians) and the turn about the axis (degrees) of one frame.
struct FrameAngles {
    int frame = 0;
    double twist = 0.0;
    double axisAngle = 0.0;
};

// Calls visit(const FrameAngles&) for frames 0 to frames - 1, while it
// returns true; false when it gave up.  The twist and the turn grow by
// repeated addition, as the run adds them up: recomputed from the frame
// number they would differ in their last bits, and so now and then in the
// printed decimals.
template <typename Visit>
bool forEachFrame(int frames, int sides, Visit visit) {
    const double twistStep = computeTwistStep(frames, sides);
    const double axisStep = 360.0 / frames;
    FrameAngles angles;
    for (; angles.frame < frames; ++angles.frame) {
        if (!visit(static_cast<const FrameAngles&>(angles))) {
            return false;
        }
        angles.twist = angles.twist + twistStep;
        angles.axisAngle = angles.axisAngle + axisStep;
    }
    return true;
}

// Calls visit(ScenePoint from, ScenePoint to, int level) for each side of
// one frame, level by level from the outermost and corner by corner within
// a level, from each corner to the next (the last to the first), with the
// corners turned and in scene coordinates.  corners holds one level's
// corners as the walk goes; what it held before is overwritten.
template <typename Visit>
void forEachSide(std::span<Vector4> corners, int levels, const LevelStep& step,
                 const AxisTurn& turn, Visit visit) {
    fillOutermostPolygon(corners);
    for (int level = 0; level < levels; ++level) {
        for (std::size_t s = 0; s < corners.size(); ++s) {
            const Vector4& to = corners[s + 1 == corners.size() ? 0 : s + 1];
            visit(turnedScenePoint(corners[s], turn), turnedScenePoint(to, turn), level);
        }
        advanceLevel(corners, step);
    }
}

}  // namespace torvex
