#include "cli/camera_clearance.h"

#include <charconv>
#include <vector>

#include "generator/animation.h"
#include "spiral/geometry.h"
#include "writers/line_cursor.h"

namespace torvex::cli {

namespace {

double printed(const NumberText& text) {
    double value = 0.0;
    std::from_chars(text.view().data(), text.view().data() + text.view().size(), value);
    return value;
}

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

// The sides of one frame, level by level, as the run writes them.
template <typename Visit>
void forEachSide(const SpiralParams& p, double twist, double axisAngle, Visit visit) {
    std::vector<Vector4> corners(static_cast<std::size_t>(p.sides));
    const LevelStep step = levelStepFor(cornerAngleFor(p.sides), twist);
    const AxisTurn turn = axisTurnFor(axisFor(p.rotation, p.output), axisAngle);
    fillOutermostPolygon(corners);
    for (int level = 0; level < p.levels; ++level) {
        for (std::size_t s = 0; s < corners.size(); ++s) {
            const Vector4& to = corners[s + 1 == corners.size() ? 0 : s + 1];
            visit(sideTexts(turnedScenePoint(corners[s], turn), turnedScenePoint(to, turn), level));
        }
        advanceLevel(corners, step);
    }
}

}  // namespace

std::optional<CameraInside> shapeAroundTheCamera(const SpiralParams& p) {
    const double sphere = p.sphereRadius * p.sphereRadius;
    const double cone = p.coneRadius * p.coneRadius;
    const double reach = cameraDistance * cameraDistance;
    if (sphere <= reach && cone <= reach) {
        return std::nullopt;
    }
    // The twist and the turn by repeated addition, as the run adds them.
    const double twistStep = computeTwistStep(p.frames, p.sides);
    const double axisStep = 360.0 / p.frames;
    double twist = 0.0;
    double axisAngle = 0.0;
    for (int frame = 0; frame < p.frames; ++frame) {
        std::optional<CameraInside> found;
        forEachSide(p, twist, axisAngle, [&](const SideTexts& t) {
            if (found) {
                return;
            }
            const Plane from{printed(t.px), printed(t.ph)};
            const Plane to{printed(t.qx), printed(t.qh)};
            if (sphereReach(from) < sphere) {
                found = CameraInside{frame, true, p.sphereRadius};
            } else if (const std::optional<double> d = coneReach(from, to);
                       !sideConeVanishes(t) && d && *d < cone) {
                found = CameraInside{frame, false, p.coneRadius};
            }
        });
        if (found) {
            return found;
        }
        twist = twist + twistStep;
        axisAngle = axisAngle + axisStep;
    }
    return std::nullopt;
}

}  // namespace torvex::cli
