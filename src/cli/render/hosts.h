// Rendering the frames on other machines through GNU parallel: every host
// is checked first and given a folder of its own for the run; parallel
// keeps each host's job slots busy, sends each frame's scene file there,
// brings back its picture and log, and tries a frame whose host failed on
// another.  What concerns the hosts (the checks, parallel's and ssh's
// messages) goes into NAME.hosts.log.
#pragma once

#include <string>
#include <vector>

#include "cli/render/host_list.h"
#include "cli/render/jobs.h"

namespace torvex::cli {

// hosts are those of the hosts file; parallel is GNU parallel's path.
RunOutcome renderOnHosts(const RenderJobs& jobs, const std::string& parallel,
                         const std::vector<HostLogin>& hosts);

// Why this machine cannot hold a run's own files; empty when it can.
std::string runFolderProblem();

}  // namespace torvex::cli
