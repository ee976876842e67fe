// Rendering the frames on this machine: as many ray tracers at once, with
// as many render threads and frames each, as the scheduler finds keep the
// cores busy (or --jobs N ray tracers, one frame and one thread each).
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cli/render/jobs.h"

namespace torvex::cli {

// Program name to its path, for every program the frames' steps run.
using ProgramPaths = std::map<std::string, std::string, std::less<>>;

// The cores this render may keep busy: those of its affinity mask, no more
// than its CPU quota allows.
int usableCores();

// Ray tracers that have put every picture they had to in place and are
// only ending: what comes next need not wait for them, but the run does
// before it ends, and before it takes what depends on the pictures as
// final.
class EndingRayTracers {
  public:
    EndingRayTracers() = default;
    ~EndingRayTracers();  // waits for them
    EndingRayTracers(const EndingRayTracers&) = delete;
    EndingRayTracers& operator=(const EndingRayTracers&) = delete;

    // whenEnded runs once it has ended: what it leaves is cleared up then.
    void add(pid_t pid, std::function<void()> whenEnded) {
        ending_.push_back({pid, std::move(whenEnded)});
    }
    // Waits until each has ended; an end signal stops them.
    void waitForAll(SignalWatch& signals);

  private:
    struct Ending {
        pid_t pid;
        std::function<void()> whenEnded;
    };
    // Those that have ended, their clearing up done.
    void collect();

    std::vector<Ending> ending_;
};

// Renders the frames to render, each into its partial picture, which takes
// its name with its record as soon as it is whole.  An end signal stops the
// running ray tracers and removes what they wrote; a failed frame stops
// the start of others unless keepGoing.  When every frame is done, the ray
// tracers still ending are left to ending.
RunOutcome renderLocally(const RenderJobs& jobs, const ProgramPaths& programs,
                         EndingRayTracers& ending);

}  // namespace torvex::cli
