// Two runs on one NAME in one folder never work at once: torvex make and
// torvex render take the name's lock, a second run says which run holds it
// and writes nothing, and the lock file goes with the run however it ends
// short of SIGKILL.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include "render_case.h"

namespace torvex::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool waitFor(const std::function<bool()>& state) {
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (!state() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(5ms);
    }
    return state();
}

// What holds the lock, and how to know that it does.
struct Holder {
    const char* name;
    std::vector<std::string> command;  // of torvex
    std::string holderText;            // in the lock file and the messages
};

TEST(Lock, ASecondRunOnTheNameSaysWhoHoldsItAndWritesNothing) {
    if (const std::optional<std::string> missing = notInstalled({"povray"})) {
        GTEST_SKIP() << *missing;
    }
    const Holder holders[] = {
        {"a render", {"render", "TRVX", "--size", "64x48", "--jobs", "1"}, "torvex render"},
        {"a make",
         {"make", "--sides", "100", "--levels", "30", "--frames", "999", "--name", "trvx"},
         "torvex make"},
    };
    for (const Holder& holder : holders) {
        SCOPED_TRACE(holder.name);
        const WorkFolder folder("lock");
        ASSERT_EQ(makeScenes(folder.path(), {"--frames", "40"}).exitStatus, 0);
        const fs::path lock = folder.path() / "TRVX.lock";
        RunningCommand running(torvexCommand(holder.command), {.dir = folder.path()});
        ASSERT_TRUE(waitFor(
            [&] { return readWholeFile(lock).starts_with(holder.holderText + " (process "); }));
        const std::string holding = "TRVX is in use by " + holder.holderText + " (process " +
                                    std::to_string(running.pid()) +
                                    "), which holds TRVX.lock in this folder";
        const FileContents scenes = [&] {
            FileContents files = folder.fileContents();
            std::erase_if(files, [](const auto& file) { return !file.first.ends_with(".pov"); });
            return files;
        }();

        const CommandResult make = makeScenes(folder.path(), {"--frames", "3", "--sides", "4"});
        EXPECT_EQ(make.exitStatus, 1);
        EXPECT_NE(make.err.find(holding + "; nothing written"), std::string::npos) << make.err;
        const CommandResult render = renderScenes(folder.path(), {"TRVX", "--size", "32x24"});
        EXPECT_EQ(render.exitStatus, 1);
        EXPECT_NE(render.err.find(holding + "; nothing rendered"), std::string::npos) << render.err;
        if (holder.holderText == "torvex render") {
            // The scene files are as they were while the render reads them.
            FileContents now = folder.fileContents();
            std::erase_if(now, [](const auto& file) { return !file.first.ends_with(".pov"); });
            EXPECT_TRUE(now == scenes);
        }
        // Another name in the same folder is another lock.
        EXPECT_EQ(makeScenes(folder.path(), {"--frames", "2", "--name", "othr"}).exitStatus, 0);

        running.sendSignal(SIGTERM);
        running.finish();
        EXPECT_FALSE(fs::exists(lock));
        EXPECT_EQ(makeScenes(folder.path(), {"--frames", "2"}).exitStatus, 0);
        EXPECT_FALSE(fs::exists(lock));
    }
}

TEST(Lock, TheLockFileGoesWithTheRunShortOfSigkill) {
    struct Case {
        int signal;
        bool fileLeft;
    };
    // The long make catches SIGINT, SIGTERM and SIGHUP itself; at SIGQUIT
    // and SIGUSR1 it ends unhandled.
    for (const Case c :
         {Case{SIGINT, false}, Case{SIGQUIT, false}, Case{SIGUSR1, false}, Case{SIGKILL, true}}) {
        SCOPED_TRACE(strsignal(c.signal));
        const WorkFolder folder("lockend");
        const fs::path lock = folder.path() / "LONG.lock";
        RunningCommand make(torvexCommand({"make", "--sides", "100", "--levels", "30", "--frames",
                                           "999", "--name", "LONG"}),
                            {.dir = folder.path()});
        ASSERT_TRUE(waitFor([&] { return fs::exists(folder.path() / "LONG000.pov"); }));
        make.sendSignal(c.signal);
        const CommandResult ended = make.finish();
        EXPECT_TRUE(ended.exitStatus != 0) << ended.err;
        EXPECT_EQ(fs::exists(lock), c.fileLeft);
        // A lock file a killed run left is taken over, and goes too.
        const CommandResult next = makeScenes(folder.path(), {"--frames", "2", "--name", "LONG"});
        EXPECT_EQ(next.exitStatus, 0) << next.err;
        EXPECT_FALSE(fs::exists(lock));
    }
}

}  // namespace
}  // namespace torvex::testing
