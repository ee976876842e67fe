// The command line of GNU parallel for --hosts: its options, and the shell
// command each job runs on its host, with the frame's base name where
// parallel puts each input line.
#pragma once

#include <string>

#include "cli/render/jobs.h"
#include "cli/render/steps.h"

namespace torvex::cli {

// The files parallel is given: its sshlogin file, the script it runs as
// ssh, the frames' base names, one a line, and the job log, where it notes
// each job's end.
struct ParallelFiles {
    std::string logins;
    std::string ssh;
    std::string input;
    std::string jobLog;
};

// Each job first prints its number.  A job whose host fails is tried again
// on another, up to retries times in all; a frame whose ray tracer fails
// ends well, with the failure as the last line of its log (see
// rayTracerEnd), so that it is not rendered again elsewhere.  Each line
// the jobs print starts with the job's number and a tab.
Command parallelCommand(const RenderJobs& jobs, const ParallelFiles& files, int retries);

// "povray ended with exit status 1", from the last line of the frame's
// log that a job wrote when its ray tracer failed; empty when there is none.
std::string rayTracerEnd(const std::string& logFile);

}  // namespace torvex::cli
