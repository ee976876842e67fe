// Rendering the frames on other machines through GNU parallel: it logs in
// with ssh, keeps each host's job slots busy, sends each frame's scene and
// setup file and brings back its picture and log.  Each host needs the ray
// tracer (and rsync, which parallel sends files with).
#pragma once

#include <string>

#include "cli/render_jobs.h"

namespace torvex::cli {

// hostsFile is in parallel's sshlogin format; parallel is its path.
RunOutcome renderOnHosts(const RenderJobs& jobs, const std::string& parallel,
                         const std::string& hostsFile);

}  // namespace torvex::cli
