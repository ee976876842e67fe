// The scheduler's rules on what it is shown: one ray tracer per core
// first, more while cores stand idle, never past four per core or the
// memory left, several frames a ray tracer where the limit leaves cores
// idle, and a share of a budget of render threads each; --jobs N is N ray
// tracers, one frame and one thread each.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "cli/render/scheduler.h"

namespace torvex::cli {
namespace {

constexpr std::uint64_t mebibyte = std::uint64_t{1} << 20;
constexpr std::uint64_t frameBytes = 100 * mebibyte;

// Starts what the scheduler asks for, as the render does, and returns the
// plans.
std::vector<ProcessPlan> startAll(Scheduler& scheduler, Load& load, std::size_t& framesLeft) {
    std::vector<ProcessPlan> plans;
    while (const std::optional<ProcessPlan> plan = scheduler.next(load, framesLeft, frameBytes)) {
        plans.push_back(*plan);
        ++load.processes;
        load.memoryToCome += plan->memory;
        framesLeft -= plan->frames;
    }
    return plans;
}

TEST(SchedulerRules, OnePerCoreFirstThenMoreWhileCoresStandIdle) {
    Scheduler scheduler({.cores = 4, .mostThreads = 4, .severalFrames = true});
    Load load;
    std::size_t framesLeft = 100;
    EXPECT_EQ(startAll(scheduler, load, framesLeft).size(), 4u);
    // Busy cores: no more.
    load.idleCores = 0.2;
    scheduler.look(load);
    EXPECT_TRUE(startAll(scheduler, load, framesLeft).empty());
    // Three cores idle while the ray tracers wait: three more, and so on
    // up to four per core.
    load.idleCores = 3.0;
    scheduler.look(load);
    EXPECT_EQ(startAll(scheduler, load, framesLeft).size(), 3u);
    for (int look = 0; look < 10; ++look) {
        scheduler.look(load);
        startAll(scheduler, load, framesLeft);
    }
    EXPECT_EQ(load.processes, 16);
    EXPECT_EQ(framesLeft, 84u);
}

TEST(SchedulerRules, MemoryHoldsBackButOneAlwaysRuns) {
    struct Case {
        const char* name;
        std::optional<std::uint64_t> room;
        std::size_t started;
    };
    const Case cases[] = {
        {"room unknown", std::nullopt, 8},
        {"room for eight and more", 2000 * mebibyte, 8},
        {"room for three beside what is kept free", 64 * mebibyte + 3 * frameBytes, 3},
        {"room for none", 10 * mebibyte, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler scheduler({.cores = 8, .mostThreads = 1});
        Load load{.memoryRoom = c.room};
        std::size_t framesLeft = 20;
        EXPECT_EQ(startAll(scheduler, load, framesLeft).size(), c.started);
    }
}

TEST(SchedulerRules, TheRayTracersShareABudgetOfThreadsTheCoresAtMost) {
    struct Case {
        const char* name;
        int mostThreads;
        std::size_t frames;
        int threads;  // of each ray tracer started
    };
    const Case cases[] = {
        {"one frame", 8, 1, 8},
        {"twenty frames", 8, 20, 6},
        {"frames for four ray tracers per core", 8, 100, 4},
        {"threads not to be used", 1, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler scheduler({.cores = 8, .mostThreads = c.mostThreads});
        Load load;
        std::size_t framesLeft = c.frames;
        const std::vector<ProcessPlan> plans = startAll(scheduler, load, framesLeft);
        ASSERT_EQ(plans.size(), std::min<std::size_t>(c.frames, 8));
        for (const ProcessPlan& plan : plans) {
            EXPECT_EQ(plan.threads, c.threads);
        }
    }
}

TEST(SchedulerRules, WhereTheLimitLeavesCoresIdleEachRendersSeveralFrames) {
    struct Case {
        const char* name;
        bool severalFrames;
        std::optional<std::uint64_t> room;
        std::size_t framesEach;
    };
    const Case cases[] = {
        // Held back by four per core: the 72 frames left shared among eight.
        {"at the limit", true, std::nullopt, 9},
        // Held back by memory at three: the 77 left shared among three.
        {"memory for three", true, 64 * mebibyte + 3 * frameBytes, 26},
        {"a ray tracer without an animation loop", false, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler scheduler({.cores = 2, .mostThreads = 1, .severalFrames = c.severalFrames});
        Load load{.memoryRoom = c.room};
        std::size_t framesLeft = 80;
        for (int look = 0; look < 10; ++look) {
            load.idleCores = 2.0;
            scheduler.look(load);
            startAll(scheduler, load, framesLeft);
        }
        // One ray tracer ends while the cores still stand idle.
        --load.processes;
        load.memoryToCome -= frameBytes;
        load.idleCores = 1.5;
        scheduler.look(load);
        const std::optional<ProcessPlan> plan = scheduler.next(load, framesLeft, frameBytes);
        ASSERT_TRUE(plan);
        const std::size_t running = c.room ? 3 : 8;
        EXPECT_EQ(framesLeft, 80u - running);
        EXPECT_EQ(plan->frames, c.framesEach);
    }
}

TEST(SchedulerRules, JobsGivenAreThatManyWithOneFrameAndOneThreadEach) {
    Scheduler scheduler({.cores = 8, .fixedJobs = 3, .mostThreads = 8, .severalFrames = true});
    Load load;
    std::size_t framesLeft = 2;
    std::vector<ProcessPlan> plans = startAll(scheduler, load, framesLeft);
    EXPECT_EQ(plans.size(), 2u);
    load = {};
    framesLeft = 40;
    for (int look = 0; look < 5; ++look) {
        load.idleCores = 8.0;
        scheduler.look(load);
        for (const ProcessPlan& plan : startAll(scheduler, load, framesLeft)) {
            plans.push_back(plan);
        }
    }
    EXPECT_EQ(load.processes, 3);
    EXPECT_EQ(framesLeft, 37u);
    for (const ProcessPlan& plan : plans) {
        EXPECT_EQ(plan.threads, 1);
        EXPECT_EQ(plan.frames, 1u);
    }
}

}  // namespace
}  // namespace torvex::cli
