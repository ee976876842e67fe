// What the scheduler does to a render changes no picture: frames rendered
// with many render threads, or several in one run of POV-Ray, are pixel
// for pixel those of one frame at a time; it keeps to the cores of its
// affinity mask and CPU quota; and under a memory limit that fits a few frames at once
// it holds back and the render completes.
#include <gtest/gtest.h>
#include <sched.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "render_case.h"

namespace torvex::testing {
namespace {

namespace fs = std::filesystem;

using Scheduling = RenderTest;

const std::vector<std::string> heavySpiral = {"--sides",         "7", "--levels",      "14",
                                              "--layers",        "3", "--rotation",    "y",
                                              "--sphere-radius", "4", "--cone-radius", "2"};

// "on 4 cores": the cores the render says it keeps busy.
int coresSaid(const std::string& err) {
    const std::size_t on = err.find(" on ");
    return on == std::string::npos ? 0 : std::atoi(err.c_str() + on + 4);
}

int affinityCpus() {
    cpu_set_t set;
    return ::sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

TEST_F(Scheduling, PicturesEqualThoseRenderedOneFrameAtATime) {
    constexpr int frames = 4;
    struct Case {
        const char* name;
        std::vector<std::string> design;
        std::vector<std::string> render;
    };
    const std::vector<std::string> small = {"--size", "64x48"};
    const Case cases[] = {
        {"the default spiral", {}, small},
        {"a heavier one", heavySpiral, small},
        {"the heavier one at high quality", heavySpiral, with(small, {"--quality", "high"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorkFolder alone("one-at-a-time");
        const WorkFolder scheduled("scheduled");
        const WorkFolder threaded("threaded");
        for (const WorkFolder* folder : {&alone, &scheduled, &threaded}) {
            ASSERT_EQ(
                makeScenes(folder->path(), with(c.design, {"--frames", std::to_string(frames)}))
                    .exitStatus,
                0);
        }
        // One frame at a time, one thread each, beside the others.
        RunningCommand reference(torvexCommand(with({"render", "TRVX", "--jobs", "1"}, c.render)),
                                 {.dir = alone.path()});
        const CommandResult all = renderScenes(scheduled.path(), with({"TRVX"}, c.render));
        ASSERT_EQ(all.exitStatus, 0) << all.err;
        // Each frame alone: it gets every core as a render thread.
        for (int frame = 0; frame < 2; ++frame) {
            const CommandResult one = renderScenes(
                threaded.path(), with({"TRVX", "--frames", std::to_string(frame)}, c.render));
            ASSERT_EQ(one.exitStatus, 0) << one.err;
            const fs::path log = threaded.path() / frameNames("TRVX", frame + 1, ".log").back();
            EXPECT_EQ(threadsInLog(log), coresSaid(one.err)) << one.err;
        }
        const CommandResult done = reference.finish();
        ASSERT_EQ(done.exitStatus, 0) << done.err;

        const std::vector<std::optional<Picture>> expected =
            framePictures(alone.path(), "TRVX", frames);
        const std::vector<std::optional<Picture>> together =
            framePictures(scheduled.path(), "TRVX", frames);
        const std::vector<std::optional<Picture>> apart =
            framePictures(threaded.path(), "TRVX", frames);
        for (int frame = 0; frame < frames; ++frame) {
            SCOPED_TRACE(frame);
            ASSERT_TRUE(expected[frame]);
            EXPECT_EQ(together[frame], expected[frame]);
            if (frame < 2) {
                EXPECT_EQ(apart[frame], expected[frame]);
            }
        }
    }
}

TEST_F(Scheduling, KeepsToTheCoresOfItsAffinityMaskAndItsQuota) {
    const WorkFolder folder("cores");
    ASSERT_EQ(makeScenes(folder.path(), {"--frames", "1"}).exitStatus, 0);
    const std::vector<std::string> render =
        torvexCommand({"render", "TRVX", "--size", "32x24", "--force"});
    struct Case {
        std::string name;
        std::vector<std::string> command;
        int cores;
    };
    std::vector<Case> cases = {{"taskset -c 0", with({"taskset", "-c", "0"}, render), 1}};
    if (affinityCpus() >= 2) {
        cases.push_back({"taskset -c 0,1", with({"taskset", "-c", "0,1"}, render), 2});
    }
    const ControlGroup quota = ControlGroup::cpuQuota(2);
    if (quota.usable() && affinityCpus() > 2) {
        cases.push_back({"a CPU quota of two cores", quota.inside(render), 2});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandResult result = runCommand(c.command, {.dir = folder.path()});
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(coresSaid(result.err), c.cores) << result.err;
        EXPECT_EQ(threadsInLog(folder.path() / "TRVX000.log"), c.cores);
    }
}

// A large spiral: POV-Ray holds about 75 MB for each of its frames, so
// that 300 MB fit about three at once beside the render itself, and all six
// together would run out.
TEST_F(Scheduling, HoldsBackWhereMemoryFitsOnlyAFewFrames) {
    const ControlGroup group = ControlGroup::memory(std::uint64_t{300} << 20);
    if (!group.usable()) {
        GTEST_SKIP() << "no memory control group of the test's own (it needs root and cgroup v1, "
                        "or v2 delegating memory)";
    }
    constexpr int frames = 6;
    const std::vector<std::string> large = {
        "--frames", std::to_string(frames), "--sides", "50", "--levels", "160", "--layers", "3"};
    const std::vector<std::string> render = {"render", "TRVX",      "--size",
                                             "32x24",  "--quality", "draft"};
    const WorkFolder limited("limited");
    const WorkFolder roomy("unlimited");
    for (const WorkFolder* folder : {&limited, &roomy}) {
        ASSERT_EQ(makeScenes(folder->path(), large).exitStatus, 0);
    }
    const CommandResult result =
        runCommand(group.inside(torvexCommand(render)), {.dir = limited.path()});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(group.outOfMemoryKills(), 0);
    EXPECT_NE(result.err.find("made TRVX.gif: 32x24, 6 frames"), std::string::npos) << result.err;
    // Each frame's own log, and nothing else of the run left.
    EXPECT_EQ(namesWith(limited.path(), ".log"), frameNames("TRVX", frames, ".log"));
    EXPECT_EQ(namesWith(limited.path(), "loop"), std::vector<std::string>{});
    const CommandResult unlimited = runCommand(torvexCommand(render), {.dir = roomy.path()});
    ASSERT_EQ(unlimited.exitStatus, 0) << unlimited.err;
    EXPECT_EQ(framePictures(limited.path(), "TRVX", frames),
              framePictures(roomy.path(), "TRVX", frames));

    // A frame POV-Ray cannot read fails alone, whether a ray tracer renders
    // it with others or not, and the others go on.
    std::ofstream(limited.path() / "TRVX004.pov", std::ios::app) << "no_such_object { }\n";
    const CommandResult broken =
        runCommand(group.inside(torvexCommand(with(render, {"--force", "--keep-going"}))),
                   {.dir = limited.path()});
    EXPECT_EQ(broken.exitStatus, 1);
    for (const std::string part :
         {"TRVX004.pov failed (povray ended with exit status 1)", "Parse Error",
          "1 frame failed (TRVX004.pov); 5 of 6 frames rendered"}) {
        EXPECT_NE(broken.err.find(part), std::string::npos) << part << " in\n" << broken.err;
    }
    EXPECT_NE(readWholeFile(limited.path() / "TRVX004.log").find("no_such_object"),
              std::string::npos);
    EXPECT_EQ(namesWith(limited.path(), "loop"), std::vector<std::string>{});
    EXPECT_EQ(namesWith(limited.path(), "partial"), std::vector<std::string>{});
}

}  // namespace
}  // namespace torvex::testing
