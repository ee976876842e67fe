// The commands that render one frame into its partial picture, for each
// scene format, and the programs they need.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/render/frame_loop.h"
#include "cli/render/frames.h"
#include "cli/render/options.h"

namespace torvex::cli {

// A program the render runs, with the Debian package that installs it.
struct NeededProgram {
    std::string_view name;
    std::string_view package;
};

// One command: the program's name, then its arguments.
using Command = std::vector<std::string>;

// The ray tracer of the format and what else each frame needs, in the order
// they run.
std::vector<NeededProgram> renderPrograms(OutputFormat format);

// Whether --size and --quality reach the ray tracer; Vivid takes both from
// the setup file's studio.
bool takesSizeAndQuality(OutputFormat format);

// The commands that turn the frame's scene file (or its view, when the set
// is rendered through views) into its partial picture, run one after the
// other in the frames' folder, each only when the one before succeeded.
// POV-Ray renders with the given render threads: their number, or for a
// command that a shell runs later, the text that stands for it there.
std::vector<Command> renderSteps(const FrameSet& set, const Frame& frame,
                                 const RenderOptions& options, std::string_view threads);

// The POV-Ray command that renders the frames of the loop, whose scene is
// written, into its numbered pictures.
Command loopCommand(const FrameLoop& loop, const RenderOptions& options, int threads);

// What a render of the frame that was cut short may leave besides its
// partial picture.
std::vector<std::string> leftovers(OutputFormat format, const Frame& frame);

}  // namespace torvex::cli
