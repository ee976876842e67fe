// Where every corner of the spiral is in every frame, and the side that
// leaves it: the numbers of the scene files, sampled for the animation.
//
// Each frame is computed as a MAKE run computes it (the twist and the turn
// grow by repeated addition, the same turn of each corner and the same
// scene coordinates), from the numbers the scene files print, and a side
// whose ends print alike has no cylinder in that frame, as it has no cone
// there.  In glTF's right-handed system z is the negated depth of
// POV-Ray's left-handed one; the corners lie at depth 0, the layers behind
// them.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "gltf/vector_types.h"
#include "spiral/params.h"

namespace torvex::gltf {

// Called after each frame with the number of frames sampled so far; false
// gives the sampling up.
using FrameCheck = std::function<bool(int framesDone)>;

// Per corner (level by level from the outermost, corner by corner within a
// level), one sample per frame and after the last frame one more, equal to
// the first, that closes the loop.  Each corner's samples are together.
struct SpiralSamples {
    std::size_t corners = 0;
    std::size_t samplesPerCorner = 0;
    // The corner in the scene.
    std::vector<Float3> translations;
    // The side from the corner to the next one as a turn of +y about z to
    // the side's direction, and a scale of 1 across and the side's length
    // along; zero in every direction while the side has no cylinder.
    std::vector<Float4> sideRotations;
    std::vector<Float3> sideScales;

    std::size_t at(std::size_t corner, std::size_t sample) const {
        return corner * samplesPerCorner + sample;
    }
};

// Nothing when check gave the sampling up.
std::optional<SpiralSamples> sampleFrames(const SpiralParams& settings, const FrameCheck& check);

// The bytes the samples of these settings take.
std::size_t sampleBytes(const SpiralParams& settings);

}  // namespace torvex::gltf
