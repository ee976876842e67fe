// torvex render NAME [OPTIONS]: the frames that torvex make or MAKE wrote,
// rendered side by side by the ray tracer, then assembled into a looping
// animation.
#pragma once

#include <span>
#include <string_view>

namespace torvex::cli {

// Returns the exit status: 0 when the animation is made, 1 when a frame,
// the animation or the folder failed, 2 for a command line it refuses or
// files or programs it lacks, 128 + the signal when it was interrupted.
int renderCommand(std::span<const std::string_view> args);

}  // namespace torvex::cli
