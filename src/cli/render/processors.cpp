/*
 * Finds how many cores this process may use and how much of them lies idle. processorShare takes
 * the CPUs of the affinity mask and lowers their count to the tightest control group quota.
 * IdleMeter works from the difference between two readings of /proc/stat, and processorSeconds
 * reads one process's total. Both get clock ticks from the kernel and turn them into seconds. A
 * quota, idle figure or process time that cannot be read comes back empty, not as zero.
 */
#include "cli/render/processors.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "cli/render/control_groups.h"

namespace torvex::cli {

namespace {

// As many CPUs as Linux numbers.
constexpr int mostCpus = 8192;

std::vector<int> affinityCpus() {
    // CPU_FREE is a macro, so it needs this wrapper to serve as a deleter.
    struct Free {
        void operator()(cpu_set_t* set) const { CPU_FREE(set); }
    };
    const std::unique_ptr<cpu_set_t, Free> set(CPU_ALLOC(mostCpus));
    const std::size_t size = CPU_ALLOC_SIZE(mostCpus);
    std::vector<int> cpus;
    // The kernel refuses a buffer smaller than its own mask, and a plain cpu_set_t ends at 1024
    // CPUs, hence the larger allocation.
    if (set && ::sched_getaffinity(0, size, set.get()) == 0) {
        for (int cpu = 0; cpu < mostCpus; ++cpu) {
            if (CPU_ISSET_S(cpu, size, set.get())) {
                cpus.push_back(cpu);
            }
        }
    }
    // Without a mask the CPUs are taken as 0 up to the number online, at least CPU 0, so the list
    // is never empty. Either way the numbers ascend.
    if (cpus.empty()) {
        const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
        for (int cpu = 0; cpu < std::max(1L, online); ++cpu) {
            cpus.push_back(cpu);
        }
    }
    return cpus;
}

// A group's quota in cores: cgroup v2 "cpu.max" holds "QUOTA PERIOD" or
// "max PERIOD", v1 the two numbers in files of their own (-1: none).
std::optional<double> quotaOf(const std::string& folder, bool unified) {
    double quota = 0;
    double period = 0;
    if (unified) {
        const std::optional<std::string> max = groupValue(folder, "cpu.max");
        std::istringstream words(max.value_or(""));
        std::string first;
        if (!(words >> first >> period) || first == "max") {
            return std::nullopt;
        }
        quota = std::strtod(first.c_str(), nullptr);
    } else {
        const std::optional<std::string> quotaText = groupValue(folder, "cpu.cfs_quota_us");
        const std::optional<std::string> periodText = groupValue(folder, "cpu.cfs_period_us");
        if (!quotaText || !periodText) {
            return std::nullopt;
        }
        quota = std::strtod(quotaText->c_str(), nullptr);
        period = std::strtod(periodText->c_str(), nullptr);
    }
    // This drops the -1 of v1 and keeps a period of 0 out of the division. "150000 100000" gives
    // 1.5 cores.
    if (quota <= 0 || period <= 0) {
        return std::nullopt;
    }
    return quota / period;
}

std::optional<double> tightestQuota() {
    const ControlGroupFolders groups = controlGroupFolders("cpu");
    std::optional<double> tightest;
    for (const std::string& folder : groups.folders) {
        if (const std::optional<double> quota = quotaOf(folder, groups.unified)) {
            tightest = std::min(tightest.value_or(*quota), *quota);
        }
    }
    return tightest;
}

double ticksPerSecond() {
    // sysconf gives -1 when it fails; the floor of 1 keeps the divisions valid.
    static const double ticks = static_cast<double>(std::max(1L, ::sysconf(_SC_CLK_TCK)));
    return ticks;
}

}  // namespace

ProcessorShare processorShare() {
    ProcessorShare share{.cpus = affinityCpus(), .quotaCores = tightestQuota()};
    share.cores = static_cast<int>(share.cpus.size());
    if (share.quotaCores) {
        // A quota of 1.5 cores keeps two busy half the time each: count
        // the cores it reaches.
        share.cores =
            std::clamp(static_cast<int>(std::ceil(*share.quotaCores - 1e-6)), 1, share.cores);
    }
    return share;
}

// The idle and I/O-wait ticks of the share's CPUs: "cpuN user nice system
// idle iowait ...".
std::optional<double> IdleMeter::idleSeconds() const {
    std::ifstream in("/proc/stat");
    double ticks = 0;
    bool found = false;
    for (std::string line; std::getline(in, line);) {
        int cpu = -1;
        // The first line, "cpu" without a number, sums all CPUs and would be counted on top of
        // them, so a digit must follow. binary_search needs cpus_ in ascending order.
        if (!line.starts_with("cpu") || line.size() < 4 || line[3] < '0' || line[3] > '9' ||
            std::sscanf(line.c_str() + 3, "%d", &cpu) != 1 ||
            !std::binary_search(cpus_.begin(), cpus_.end(), cpu)) {
            continue;
        }
        std::istringstream words(line.substr(line.find(' ')));
        double user = 0, nice = 0, system = 0, idle = 0, iowait = 0;
        if (words >> user >> nice >> system >> idle >> iowait) {
            ticks += idle + iowait;
            found = true;
        }
    }
    if (!found) {
        return std::nullopt;
    }
    return ticks / ticksPerSecond();
}

std::optional<double> IdleMeter::sample() {
    const Clock::time_point now = Clock::now();
    const std::optional<double> idle = idleSeconds();
    std::optional<double> cores;
    const double seconds = std::chrono::duration<double>(now - lastTime_).count();
    if (idle && lastIdle_ && seconds > 0) {
        // Idle time that grew from 100 to 106 seconds within 2 seconds means 3 idle cores. The
        // kernel's I/O-wait count can fall, so a negative result becomes 0.
        cores = std::max(0.0, (*idle - *lastIdle_) / seconds);
    }
    // A failed reading is kept too, so the next call returns nothing instead of measuring across
    // the gap.
    lastIdle_ = idle;
    lastTime_ = now;
    return cores;
}

std::optional<double> processorSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(in, text)) {
        return std::nullopt;
    }
    // After the name in parentheses (which may hold anything): the state,
    // then fields 4 on; utime and stime are fields 14 and 15.
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(text.substr(nameEnd + 1));
    std::string field;
    // Drops the 11 fields from 3 to 13, which leaves utime as the next word.
    for (int number = 3; number < 14 && fields >> field; ++number) {
    }
    double user = 0;
    double system = 0;
    if (!(fields >> user >> system)) {
        return std::nullopt;
    }
    return (user + system) / ticksPerSecond();
}

}  // namespace torvex::cli
