// Rendering the frames on this machine: as many ray tracer processes at
// once as there are jobs, each with one render thread.
#pragma once

#include <map>
#include <string>

#include "cli/render/jobs.h"

namespace torvex::cli {

// Program name to its path, for every program the frames' steps run.
using ProgramPaths = std::map<std::string, std::string, std::less<>>;

// How many frames run at once: --jobs, or one per core.
int jobSlots(const RenderOptions& options);

// Renders the frames to render, each into its partial picture renamed when
// it succeeds.  An end signal stops the running processes and removes what
// they wrote; a failed frame stops the start of others unless keepGoing.
RunOutcome renderLocally(const RenderJobs& jobs, const ProgramPaths& programs);

}  // namespace torvex::cli
