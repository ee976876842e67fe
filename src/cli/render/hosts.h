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
#include "cli/render/run_folder.h"

namespace torvex::cli {

// hosts are those of the hosts file; parallel is GNU parallel's path; the
// run keeps its own files in work, made already.
RunOutcome renderOnHosts(const RenderJobs& jobs, const std::string& parallel,
                         const std::vector<HostLogin>& hosts, const RunFolder& work);

}  // namespace torvex::cli
