// Ctrl-C, SIGTERM or SIGHUP during torvex make: the frame being written is
// finished (or given up at a second request), every file left is complete,
// no temporary file stays.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "cli_case.h"
#include "support/frame_names.h"

namespace torvex::testing {
namespace {

namespace fs = std::filesystem;

// Many small frames: long enough to be interrupted after its first frame.
const std::vector<std::string> longMake = {"make",     "--sides", "3",      "--levels", "1",
                                           "--frames", "32767",   "--name", "LONG"};

bool waitForFile(const fs::path& file) {
    for (int i = 0; i < 20000 && !fs::exists(file); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return fs::exists(file);
}

TEST(Interrupt, LeavesOnlyCompleteFramesAndEndsWithTheSignalsStatus) {
    const FileContents uninterrupted = torvexMake({longMake.begin() + 1, longMake.end()}).files;
    ASSERT_EQ(uninterrupted.size(), 32768u);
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

        const FileContents left = folder.fileContents();
        EXPECT_GT(left.size(), 1u);
        EXPECT_LT(left.size(), uninterrupted.size());
        for (const auto& [name, text] : left) {
            ASSERT_TRUE(uninterrupted.contains(name)) << name;  // no temporary file either
            EXPECT_EQ(text, uninterrupted.at(name)) << name;
        }
        // The frames written are the first ones, without a gap, and the
        // message counts them.
        const int frames = static_cast<int>(left.size()) - 1;
        for (const std::string& name : frameNames("LONG", frames, ".pov")) {
            EXPECT_TRUE(left.contains(name)) << name;
        }
        const std::string count = std::to_string(frames) + " of 32767 frames written";
        EXPECT_NE(result.err.find(count), std::string::npos) << result.err;
    }
}

}  // namespace
}  // namespace torvex::testing
