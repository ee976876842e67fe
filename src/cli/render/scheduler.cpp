#include "cli/render/scheduler.h"

#include <algorithm>

namespace torvex::cli {

namespace {

constexpr std::uint64_t mebibyte = std::uint64_t{1} << 20;
// Left free beside the ray tracers, for this program, ffmpeg and the file
// cache.
constexpr std::uint64_t reservedBytes = 64 * mebibyte;
// Idle time that counts as an idle core: most of one.
constexpr double idleCore = 0.75;

std::size_t roundedUpQuotient(std::size_t dividend, std::size_t divisor) {
    return (dividend + divisor - 1) / divisor;
}

}  // namespace

Scheduler::Scheduler(const SchedulerSetup& setup)
    : setup_(setup), wanted_(setup.fixedJobs > 0 ? setup.fixedJobs : setup.cores) {}

int Scheduler::mostProcesses() const {
    return setup_.fixedJobs > 0 ? setup_.fixedJobs : mostProcessesPerCore * setup_.cores;
}

void Scheduler::look(const Load& load) {
    const int idle = load.idleCores ? static_cast<int>(*load.idleCores + (1 - idleCore)) : 0;
    starvedAt_ = idle >= 1 ? heldBackAt_ : std::nullopt;
    heldBackAt_.reset();
    if (setup_.fixedJobs == 0 && idle >= 1) {
        wanted_ = std::min(mostProcesses(), std::max(wanted_, load.processes + idle));
    }
}

// Ray tracers that run side by side finish one after the other, in the
// order of their frames' work, and the last few would leave most cores
// idle with one thread each: so each gets its share of a budget of render
// threads, as many as the cores at most: a lone frame gets them all.
// Threads beyond the cores cost next to nothing while others compete for
// them (measured: 36 heavy frames at once took the same processor time
// with 1, 4 and 15 threads each, and a third less wall time with 4 or 15).
int Scheduler::threadsFor(const Load& load, std::size_t toStart) const {
    const int planned = static_cast<int>(
        std::min<std::size_t>(mostProcesses(), static_cast<std::size_t>(load.processes) + toStart));
    return std::clamp(threadBudgetPerCore * setup_.cores / std::max(1, planned), 1,
                      setup_.mostThreads);
}

bool Scheduler::memoryAllows(const Load& load, std::uint64_t bytes) const {
    if (!load.memoryRoom) {
        return true;
    }
    const std::uint64_t taken = load.memoryToCome + reservedBytes;
    return *load.memoryRoom > taken && *load.memoryRoom - taken >= bytes;
}

std::optional<ProcessPlan> Scheduler::next(const Load& load, std::size_t framesLeft,
                                           std::uint64_t frameMemory) {
    if (framesLeft == 0) {
        return std::nullopt;
    }
    if (load.processes >= wanted_) {
        if (wanted_ >= mostProcesses()) {
            heldBackAt_ = load.processes;
        }
        return std::nullopt;
    }
    ProcessPlan plan;
    if (setup_.fixedJobs == 0) {
        if (setup_.severalFrames && starvedAt_) {
            plan.frames =
                roundedUpQuotient(framesLeft, static_cast<std::size_t>(std::max(1, *starvedAt_)));
        }
        plan.threads = threadsFor(load, roundedUpQuotient(framesLeft, plan.frames));
    }
    plan.memory = frameMemory + static_cast<std::uint64_t>(plan.threads - 1) * threadBytes;
    if (load.processes > 0 && !memoryAllows(load, plan.memory)) {
        heldBackAt_ = load.processes;
        return std::nullopt;
    }
    return plan;
}

}  // namespace torvex::cli
