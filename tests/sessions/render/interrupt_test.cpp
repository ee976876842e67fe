// Ctrl-C or SIGTERM during a render stops the ray tracers, keeps every
// finished picture, leaves no partial one, and the same command then
// finishes the rest.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "render_case.h"

namespace torvex::testing {
namespace {

namespace fs = std::filesystem;

// Looks every 10 ms, at most 3000 times, so it gives up after about 30 seconds. The last look
// decides the result, which also covers a file that appears during the final sleep.
bool waitForFile(const fs::path& file) {
    for (int i = 0; i < 3000 && !fs::exists(file); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return fs::exists(file);
}

using Interrupt = RenderTest;

TEST_F(Interrupt, KeepsFinishedFramesAndTheNextRunCompletes) {
    struct Case {
        int signal;
        int status;
    };
    constexpr int frames = 40;
    // The statuses follow the shell's habit of 128 plus the signal number: 128 + 2 = 130 for
    // SIGINT and 128 + 15 = 143 for SIGTERM.
    for (const Case c : {Case{SIGINT, 130}, Case{SIGTERM, 143}}) {
        SCOPED_TRACE(c.signal);
        const WorkFolder folder("interrupt");
        ASSERT_EQ(makeScenes(folder.path(), {"--frames", std::to_string(frames)}).exitStatus, 0);
        // Two at a time: most frames are still to come when the first is done.
        RunningCommand render(torvexCommand({"render", "TRVX", "--size", "64x48", "--jobs", "2"}),
                              {.dir = folder.path()});
        ASSERT_TRUE(waitForFile(folder.path() / "TRVX000.log"));
        // Waiting for the picture of frame 0 makes sure that the signal finds at least one
        // finished frame to keep.
        ASSERT_TRUE(waitForFile(folder.path() / "TRVX000.png"));
        render.sendSignal(c.signal);
        const CommandResult stopped = render.finish();
        EXPECT_EQ(stopped.exitStatus, c.status) << stopped.err;
        EXPECT_NE(stopped.err.find("interrupted"), std::string::npos) << stopped.err;
        EXPECT_NE(stopped.err.find("running the same command again renders the rest"),
                  std::string::npos)
            << stopped.err;
        // Looked at only after finish() has returned, so a ray tracer found now would have
        // outlived its render.
        EXPECT_EQ(processesLeftIn(folder.path()), std::vector<pid_t>{});
        EXPECT_EQ(namesWith(folder.path(), "partial"), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists(folder.path() / "TRVX.gif"));
        const std::vector<std::string> kept = namesWith(folder.path(), ".png");
        EXPECT_GE(kept.size(), 1u);
        // If all 40 were there, the signal would have come too late to interrupt anything.
        EXPECT_LT(kept.size(), static_cast<std::size_t>(frames));
        for (const std::string& name : kept) {
            EXPECT_TRUE(readPicture(folder.path() / name)) << name;
        }

        // The size has to be the same as before, or the kept pictures would not count as current.
        const CommandResult again = renderScenes(folder.path(), {"TRVX", "--size", "64x48"});
        EXPECT_EQ(again.exitStatus, 0) << again.err;
        // How many frames were done at the signal varies from run to run, so the text is worked
        // out: with 3 pictures kept it is "rendering 37 of 40 frames".
        const std::string resumed = "rendering " + std::to_string(frames - kept.size()) + " of " +
                                    std::to_string(frames) + " frames";
        EXPECT_NE(again.err.find(resumed), std::string::npos) << again.err;
        EXPECT_EQ(decodedFrameCount(folder.path() / "TRVX.gif"), frames);
    }
}

}  // namespace
}  // namespace torvex::testing
