// The whole animation of a design as one binary glTF 2.0 file (NAME.glb):
// the spheres at the corners, the sides and the cones joining the layers
// as cylinders, one material per level and finish, the setup file's camera
// and point lights (KHR_lights_punctual), and one animation that shows
// frame f from f / fps seconds on and loops back to the first.
//
// Every sphere and cylinder is a node of one shared mesh per level (the
// level's material), so the file holds one sphere and one cylinder.  The
// animation moves one node per corner ("L3 C2": level 3 from the
// outermost, corner 2), which holds the corner's spheres, one per layer
// ("L3 C2 sphere D1": layer 1), the cone joining the layers ("L3 C2 join")
// and the node of the side to the next corner ("L3 C2 side"), turned and
// stretched along the side and holding its cylinders ("L3 C2 side D1").
// Each cylinder runs from its node's origin to its node's (0, 1, 0).  The
// samples change in steps (STEP), as the frames do; a side that has no
// cone in a frame is scaled to nothing there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gltf/frame_samples.h"
#include "spiral/params.h"
#include "writers/output_file.h"

namespace torvex::gltf {

constexpr int defaultFps = 24;
constexpr int largestFps = 240;

// The file's name: the base name and ".glb".
std::string glbFileName(std::string_view baseName);

enum class GlbOutcome {
    written,
    stopped,   // check gave it up; nothing was written
    tooLarge,  // beyond the 4 GiB a binary glTF file can hold; nothing was written
};

// The most bytes the file of these settings takes, found at once, without
// sampling a frame: its binary data as it will be, its text with every
// number at its widest (up to about a tenth above the file's size).  For a
// caller that must hold the file, to refuse it before it is made.
std::uint64_t glbBytesAtMost(const SpiralParams& settings);

// Writes the file through file, under a temporary name that takes the
// final one when the file is complete.  check is asked after each frame.
// A file that cannot be opened or written ends the program through fatal,
// as every output file does.
GlbOutcome writeGlbAnimation(OutputFile& file, std::string_view path, const SpiralParams& settings,
                             int fps, const FrameCheck& check);

}  // namespace torvex::gltf
