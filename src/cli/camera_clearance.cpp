#include "cli/camera_clearance.h"

#include <vector>

#include "generator/animation.h"
#include "spiral/frame_walk.h"
#include "spiral/geometry.h"
#include "writers/line_cursor.h"

namespace torvex::cli {

namespace {

struct Plane {
    double x;
    double h;
};

// The camera's distance squared from the sphere at p, or from the axis of
// the cone from p to q where it passes within the cone's length; a value
// beyond reach when it passes outside it.
double sphereReach(Plane p) {
    return p.x * p.x + p.h * p.h + cameraDistance * cameraDistance;
}

std::optional<double> coneReach(Plane p, Plane q) {
    const double dx = q.x - p.x;
    const double dh = q.h - p.h;
    const double lengthSquared = dx * dx + dh * dh;
    // Where along the cone the point of layer 0 in front of the camera lies.
    const double along = -(p.x * dx + p.h * dh);
    if (lengthSquared == 0.0 || along <= 0.0 || along >= lengthSquared) {
        return std::nullopt;
    }
    const double t = along / lengthSquared;
    return sphereReach({p.x + t * dx, p.h + t * dh});
}

}  // namespace

std::optional<CameraInside> shapeAroundTheCamera(const SpiralParams& p) {
    const double sphere = p.sphereRadius * p.sphereRadius;
    const double cone = p.coneRadius * p.coneRadius;
    const double reach = cameraDistance * cameraDistance;
    if (sphere <= reach && cone <= reach) {
        return std::nullopt;
    }
    std::vector<Vector4> corners(static_cast<std::size_t>(p.sides));
    const double cornerAngle = cornerAngleFor(p.sides);
    const std::int16_t axis = axisFor(p.rotation, p.output);
    std::optional<CameraInside> found;
    forEachFrame(p.frames, p.sides, [&](const FrameAngles& angles) {
        const LevelStep step = levelStepFor(cornerAngle, angles.twist);
        const AxisTurn turn = axisTurnFor(axis, angles.axisAngle);
        forEachSide(corners, p.levels, step, turn,
                    [&](ScenePoint start, ScenePoint end, int level) {
                        if (found) {
                            return;
                        }
                        const SideTexts t = sideTexts(start, end, level);
                        const Plane from{printedValue(t.px), printedValue(t.ph)};
                        const Plane to{printedValue(t.qx), printedValue(t.qh)};
                        if (sphereReach(from) < sphere) {
                            found = CameraInside{angles.frame, true, p.sphereRadius};
                        } else if (const std::optional<double> d = coneReach(from, to);
                                   !sideConeVanishes(t) && d && *d < cone) {
                            found = CameraInside{angles.frame, false, p.coneRadius};
                        }
                    });
        return !found;
    });
    return found;
}

}  // namespace torvex::cli
