// The command line of GNU parallel for --hosts: its options, and the shell
// command each job runs on its host, with the frame's base name where
// parallel puts each input line.
#pragma once

#include <string>

#include "cli/render_jobs.h"
#include "cli/render_steps.h"

namespace torvex::cli {

// parallel reads the frames' base names from inputFile, one a line, and
// notes each job's end in jobLog; each job first prints its number.
Command parallelCommand(const RenderJobs& jobs, const std::string& hostsFile,
                        const std::string& inputFile, const std::string& jobLog);

}  // namespace torvex::cli
