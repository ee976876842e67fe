// How many ray tracers run at once, with how many render threads and how
// many frames each: decided by what the machine shows while they run.
//
// POV-Ray 3.7 waits about 0.35 s when it starts and again when it ends,
// using no processor meanwhile, and a default 640x480 frame computes for
// only about 0.3 s in between.  So one ray tracer per core leaves most
// cores idle.  The scheduler starts one per core, then more for as long as
// the cores stand idle, up to four per core (a default frame keeps a core
// busy about a third of its ray tracer's life) and as far as memory lets
// it.  Where that cannot fill the cores, because the limit is reached or
// memory holds it back, each ray tracer it starts renders several frames
// in one run, which skips the waits between them.  And each gets render
// threads enough that the last ray tracers to finish still fill the cores.
//
// With --jobs N it keeps to N ray tracers at once, one frame and one
// render thread each, as the user asked; memory still holds it back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace torvex::cli {

struct SchedulerSetup {
    int cores = 1;               // the cores the render may keep busy
    int fixedJobs = 0;           // --jobs N; 0: the scheduler decides
    int mostThreads = 1;         // render threads a ray tracer may get
    bool severalFrames = false;  // whether a ray tracer can render several frames in one run
};

// The ray tracers at work and the machine, as measured at one moment.
struct Load {
    int processes = 0;                          // ray tracers running
    std::optional<double> idleCores{};          // since the look before; nothing yet
    std::optional<std::uint64_t> memoryRoom{};  // bytes that can still be taken; nothing: unknown
    // What those at work are expected to take beyond what they hold.
    std::uint64_t memoryToCome = 0;
};

// A ray tracer to start.
struct ProcessPlan {
    std::size_t frames = 1;  // the next frames waiting, in their order
    int threads = 1;
    std::uint64_t memory = 0;  // the bytes it is expected to take at most
};

// Ray tracers per core at most: enough to fill the waits of a default
// frame's ray tracer, about two thirds of its life.
inline constexpr int mostProcessesPerCore = 4;
// What each render thread beyond the first adds to a ray tracer's
// resident size, at most: measured, about 1.3 MB.
inline constexpr std::uint64_t threadBytes = std::uint64_t{2} << 20;
// Render threads per core that the ray tracers at work share: four each
// when four per core run, more when fewer do, so that the last ones to
// finish still keep most cores busy.
inline constexpr int threadBudgetPerCore = 4 * mostProcessesPerCore;

class Scheduler {
  public:
    explicit Scheduler(const SchedulerSetup& setup);

    // Looks at the machine since the look before: idle cores ask for more
    // ray tracers.
    void look(const Load& load);

    // The next ray tracer to start while framesLeft frames wait, each
    // taking about frameMemory bytes; nothing when none is to start now.
    std::optional<ProcessPlan> next(const Load& load, std::size_t framesLeft,
                                    std::uint64_t frameMemory);

  private:
    int mostProcesses() const;
    int threadsFor(const Load& load, std::size_t toStart) const;
    bool memoryAllows(const Load& load, std::uint64_t bytes) const;

    SchedulerSetup setup_;
    int wanted_;
    // Held back since the last look by the limit or by memory, with so
    // many ray tracers running; and whether idle cores came with it.
    std::optional<int> heldBackAt_;
    std::optional<int> starvedAt_;
};

}  // namespace torvex::cli
