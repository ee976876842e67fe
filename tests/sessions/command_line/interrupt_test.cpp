// Ctrl-C, SIGTERM or SIGHUP during torvex make: the frame being written is
// finished (or given up at a second request), every file left is complete,
// no temporary file stays.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "cli_case.h"
#include "support/reference_scene.h"

namespace torvex::testing {
namespace {

namespace fs = std::filesystem;

// The most frames, each of about half a megabyte: long enough to be
// interrupted after its first frame.  Whole, it would be half a gigabyte.
constexpr int longMakeFrames = 999;
const std::vector<std::string> longMake = {"make",     "--sides", "100",    "--levels", "30",
                                           "--frames", "999",     "--name", "LONG"};

// What the long make leaves when it stops after its first frames.
FileContents firstFramesOfTheLongMake(int frames) {
    SpiralParams params = paramsWith({.sides = 100, .levels = 30, .frames = longMakeFrames});
    params.fileName = "LONG";
    return expectedMakeFiles(params, frames);
}

bool waitForFile(const fs::path& file) {
    for (int i = 0; i < 20000 && !fs::exists(file); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return fs::exists(file);
}

TEST(Interrupt, LeavesOnlyCompleteFramesAndEndsWithTheSignalsStatus) {
    struct Case {
        int signal;
        int times;  // a second request gives up the frame being written
        int status;
    };
    for (const Case c : {Case{SIGINT, 1, 130}, Case{SIGTERM, 1, 143}, Case{SIGHUP, 1, 129},
                         Case{SIGINT, 2, 130}}) {
        SCOPED_TRACE(std::to_string(c.signal) + " x" + std::to_string(c.times));
        const WorkFolder folder("interrupt");
        RunningCommand make(torvexCommand(longMake), {.dir = folder.path()});
        ASSERT_TRUE(waitForFile(folder.path() / "LONG000.pov"));
        for (int i = 0; i < c.times; ++i) {
            make.sendSignal(c.signal);
        }
        const CommandResult result = make.finish();
        EXPECT_EQ(result.exitStatus, c.status) << result.err;
        EXPECT_NE(result.err.find("interrupted"), std::string::npos) << result.err;

        // The frames written are the first ones, without a gap, each
        // whole, no temporary file beside them, and the message counts
        // them.
        const FileContents left = folder.fileContents();
        const int frames = static_cast<int>(left.size()) - 1;
        EXPECT_GE(frames, 1);
        EXPECT_LT(frames, longMakeFrames);
        const FileContents expected = firstFramesOfTheLongMake(frames);
        EXPECT_EQ(left.size(), expected.size());
        for (const auto& [name, text] : left) {
            EXPECT_TRUE(expected.contains(name) && expected.at(name) == text) << name;
        }
        const std::string count =
            std::to_string(frames) + " of " + std::to_string(longMakeFrames) + " frames written";
        EXPECT_NE(result.err.find(count), std::string::npos) << result.err;
    }
}

}  // namespace
}  // namespace torvex::testing
