#include "cli/render/scheduler.h"

#include <algorithm>

namespace torvex::cli {

namespace {

constexpr std::uint64_t mebibyte = std::uint64_t{1} << 20;
// What each render thread beyond the first adds to a ray tracer: measured,
// about 1.3 MB.
constexpr std::uint64_t threadBytes = 2 * mebibyte;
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
        const std::size_t toStart = roundedUpQuotient(framesLeft, plan.frames);
        const int free = setup_.cores - load.threadsAtWork;
        if (free > 0 && toStart < static_cast<std::size_t>(free)) {
            plan.threads = std::min(setup_.mostThreads, free / static_cast<int>(toStart));
        }
    }
    plan.memory = frameMemory + static_cast<std::uint64_t>(plan.threads - 1) * threadBytes;
    if (load.processes > 0 && !memoryAllows(load, plan.memory)) {
        heldBackAt_ = load.processes;
        return std::nullopt;
    }
    return plan;
}

}  // namespace torvex::cli
