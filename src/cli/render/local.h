// Rendering the frames on this machine: as many ray tracers at once, with
// as many render threads and frames each, as the scheduler finds keep the
// cores busy (or --jobs N ray tracers, one frame and one thread each).
#pragma once

#include <map>
#include <string>

#include "cli/render/ending_ray_tracers.h"
#include "cli/render/jobs.h"
#include "cli/render/processors.h"

namespace torvex::cli {

// Program name to its path, for every program the run starts.
using ProgramPaths = std::map<std::string, std::string, std::less<>>;

// Renders the frames to render, each into its partial picture, which takes
// its name with its record as soon as it is whole.  An end signal stops the
// running ray tracers and removes what they wrote; a failed frame stops
// the start of others unless keepGoing.  When every frame is done, the ray
// tracers still ending are left to ending.  share is the processors the
// render may keep busy.
RunOutcome renderLocally(const RenderJobs& jobs, const ProcessorShare& share,
                         const ProgramPaths& programs, EndingRayTracers& ending);

}  // namespace torvex::cli
