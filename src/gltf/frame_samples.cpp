#include "gltf/frame_samples.h"

#include <cmath>
#include <span>

#include "spiral/frame_walk.h"
#include "spiral/geometry.h"
#include "spiral/vector4.h"
#include "writers/line_cursor.h"

namespace torvex::gltf {

namespace {

// One side as the scene file has it: its start corner, and its cylinder.
void sampleSide(SpiralSamples& out, std::size_t at, ScenePoint p, ScenePoint q, int level) {
    const SideTexts t = sideTexts(p, q, level);
    const double px = printedValue(t.px);
    const double ph = printedValue(t.ph);
    out.translations[at] = {static_cast<float>(px), static_cast<float>(ph), 0.0f};
    if (sideConeVanishes(t)) {
        out.sideRotations[at] = {0.0f, 0.0f, 0.0f, 1.0f};
        out.sideScales[at] = {0.0f, 0.0f, 0.0f};
        return;
    }
    const double dx = printedValue(t.qx) - px;
    const double dh = printedValue(t.qh) - ph;
    // The turn about z that takes +y to (dx, dh): angle a with
    // (-sin a, cos a) along the side, as a quaternion of half that angle.
    const double half = std::atan2(-dx, dh) / 2.0;
    out.sideRotations[at] = {0.0f, 0.0f, static_cast<float>(std::sin(half)),
                             static_cast<float>(std::cos(half))};
    out.sideScales[at] = {1.0f, static_cast<float>(std::hypot(dx, dh)), 1.0f};
}

void sampleFrame(SpiralSamples& out, const SpiralParams& settings, std::span<Vector4> corners,
                 double cornerAngle, const FrameAngles& angles) {
    // glTF's y is up, as POV-Ray's: the turn of a POV-Ray scene.
    const AxisTurn turn = axisTurnFor(axisFor(settings.rotation, outputPov), angles.axisAngle);
    const auto sample = static_cast<std::size_t>(angles.frame);
    std::size_t corner = 0;
    forEachSide(corners, settings.levels, levelStepFor(cornerAngle, angles.twist), turn,
                [&](ScenePoint from, ScenePoint to, int level) {
                    sampleSide(out, out.at(corner++, sample), from, to, level);
                });
}

}  // namespace

std::size_t sampleBytes(const SpiralParams& settings) {
    const std::size_t samples = static_cast<std::size_t>(settings.sides) *
                                static_cast<std::size_t>(settings.levels) *
                                (static_cast<std::size_t>(settings.frames) + 1);
    return samples * (sizeof(Float3) + sizeof(Float4) + sizeof(Float3));
}

std::optional<SpiralSamples> sampleFrames(const SpiralParams& settings, const FrameCheck& check) {
    SpiralSamples out;
    out.corners =
        static_cast<std::size_t>(settings.sides) * static_cast<std::size_t>(settings.levels);
    out.samplesPerCorner = static_cast<std::size_t>(settings.frames) + 1;
    const std::size_t count = out.corners * out.samplesPerCorner;
    out.translations.resize(count);
    out.sideRotations.resize(count);
    out.sideScales.resize(count);

    std::vector<Vector4> corners(static_cast<std::size_t>(settings.sides));
    const double cornerAngle = cornerAngleFor(settings.sides);
    const bool whole =
        forEachFrame(settings.frames, settings.sides, [&](const FrameAngles& angles) {
            sampleFrame(out, settings, corners, cornerAngle, angles);
            return check(angles.frame + 1);
        });
    if (!whole) {
        return std::nullopt;
    }
    // The frame after the last is the first again.
    const std::size_t closing = out.samplesPerCorner - 1;
    for (std::size_t c = 0; c < out.corners; ++c) {
        out.translations[out.at(c, closing)] = out.translations[out.at(c, 0)];
        out.sideRotations[out.at(c, closing)] = out.sideRotations[out.at(c, 0)];
        out.sideScales[out.at(c, closing)] = out.sideScales[out.at(c, 0)];
    }
    return out;
}

}  // namespace torvex::gltf
