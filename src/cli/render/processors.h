// The processors a render may keep busy, and how busy they are: the CPUs
// of this process's affinity mask (as taskset sets it), no more at once
// than its control groups' CPU quota lets it use, and their idle time as
// the kernel counts it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <vector>

namespace torvex::cli {

struct ProcessorShare {
    std::vector<int> cpus;             // by number, as /proc/stat names them
    int cores = 1;                     // usable at once: the CPUs, or fewer by the quota
    std::optional<double> quotaCores;  // the tightest CPU quota over the groups, in cores
};

ProcessorShare processorShare();

// The idle time of the share's CPUs since the sample before, from
// /proc/stat, in cores: idle processor seconds per second.
class IdleMeter {
  public:
    explicit IdleMeter(const ProcessorShare& share) : cpus_(share.cpus) {}

    // Nothing at the first sample, and where /proc/stat cannot be read.
    std::optional<double> sample();

  private:
    using Clock = std::chrono::steady_clock;

    std::optional<double> idleSeconds() const;

    std::vector<int> cpus_;
    std::optional<double> lastIdle_;
    Clock::time_point lastTime_{};
};

// The processor seconds a running process has used so far, all its
// threads together; nothing when it is gone.
std::optional<double> processorSeconds(pid_t pid);

}  // namespace torvex::cli
