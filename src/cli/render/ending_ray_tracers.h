// Ray tracers that have put every picture they had to in place and are
// only ending: POV-Ray 3.7 takes about 0.35 s more once its picture is
// written.
#pragma once

#include <sys/types.h>

#include <functional>
#include <vector>

#include "cli/render/signals.h"

namespace torvex::cli {

// What comes next need not wait for them, but the run does before it
// ends, and before it takes what depends on the pictures as final.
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

}  // namespace torvex::cli
