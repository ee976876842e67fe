// torvex make --format gltf: the whole animation as one binary glTF file,
// NAME.glb, instead of the scene files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "spiral/params.h"

namespace torvex::cli {

// The frames a second of --fps: a whole number, or nothing when the text
// is none the animation can take.
std::optional<int> gltfFps(std::string_view text);

// Writes NAME.glb into the current folder.  Returns the exit status, as
// the scene files' make does.
int makeGltf(const SpiralParams& settings, int fps, bool quiet);

}  // namespace torvex::cli
