// A render goes on where the last one stopped: a frame whose picture was
// rendered from its scene file and the setup file as they are now is not
// rendered again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

#include "render_case.h"

namespace torvex::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The frames a recorded povray call rendered, as their scene files.
std::vector<std::string> scenesRendered(const std::vector<std::string>& calls) {
    std::vector<std::string> scenes;
    for (const std::string& call : calls) {
        // The quotes are part of the argument, so the name runs from behind the opening one to the
        // next: +I"TRVX002.pov" gives TRVX002.pov. Calls without such an argument are passed over.
        const std::size_t input = call.find("+I\"");
        if (input != std::string::npos) {
            scenes.push_back(call.substr(input + 3, call.find('"', input + 3) - input - 3));
        }
    }
    // Calls may be recorded in any order, so the names are sorted; the lists they are compared
    // with have to be in name order too.
    std::sort(scenes.begin(), scenes.end());
    return scenes;
}

// Gives file a time after every one of thanFiles'.
void makeNewer(const fs::path& file, const std::vector<fs::path>& thanFiles) {
    fs::file_time_type latest = fs::file_time_type::min();
    for (const fs::path& than : thanFiles) {
        latest = std::max(latest, fs::last_write_time(than));
    }
    // A whole second later, so that the order holds even where file times are kept in whole
    // seconds.
    fs::last_write_time(file, latest + 1s);
}

TEST(Resume, RendersOnlyTheFramesWithoutACurrentPicture) {
    if (const std::optional<std::string> missing = notInstalled({"povray", "ffmpeg"})) {
        GTEST_SKIP() << *missing;
    }
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> change;
        std::vector<std::string> renderedAgain;
    };
    const std::vector<std::string> all = frameNames("TRVX", 6, ".pov");
    const Case cases[] = {
        {"two pictures removed",
         [](const fs::path& dir) {
             fs::remove(dir / "TRVX001.png");
             fs::remove(dir / "TRVX004.png");
         },
         {"TRVX001.pov", "TRVX004.pov"}},
        {"a scene file newer than its picture",
         [](const fs::path& dir) { makeNewer(dir / "TRVX002.pov", {dir / "TRVX002.png"}); },
         {"TRVX002.pov"}},
        {"the scene files written again",
         [](const fs::path& dir) {
             // The same arguments as the first time, so the pictures should come out the same
             // although every scene file is newer. A failed ASSERT leaves only this lambda.
             ASSERT_EQ(makeScenes(dir, {"--frames", "6", "--rotation", "x"}).exitStatus, 0);
         },
         all},
        {"nothing changed", [](const fs::path&) {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorkFolder folder("resume");
        ASSERT_EQ(makeScenes(folder.path(), {"--frames", "6", "--rotation", "x"}).exitStatus, 0);
        const CommandResult first = renderScenes(folder.path(), {"TRVX", "--size", "32x24"});
        ASSERT_EQ(first.exitStatus, 0) << first.err;
        // None of the changes removes this picture or asks for another design, so its pixels have
        // to be the same after the second render.
        const std::optional<Picture> untouched = readPicture(folder.path() / "TRVX003.png");
        c.change(folder.path());

        // Made only after the first render, so that calls() holds just what the second one
        // started.
        const RecordingPovray povray(folder.path());
        const CommandResult again = renderScenes(folder.path(), {"TRVX", "--size", "32x24"},
                                                 {.setEnvironment = {{"PATH", povray.path()}}});
        ASSERT_EQ(again.exitStatus, 0) << again.err;
        EXPECT_EQ(scenesRendered(povray.calls()), c.renderedAgain);
        // The animation has to hold all six frames, even when only one or two of them were
        // rendered again.
        EXPECT_EQ(decodedFrameCount(folder.path() / "TRVX.gif"), 6);
        for (const std::string& name : frameNames("TRVX", 6, ".png")) {
            EXPECT_TRUE(readPicture(folder.path() / name)) << name;
        }
        // Two empty optionals would be equal as well; the loop above is what shows that this
        // picture can be read.
        EXPECT_EQ(readPicture(folder.path() / "TRVX003.png"), untouched);
    }
}

TEST(Resume, PicturesKeptAtAnotherSizeStopItBeforeItStarts) {
    if (const std::optional<std::string> missing = notInstalled({"povray"})) {
        GTEST_SKIP() << *missing;
    }
    const WorkFolder folder("resize");
    ASSERT_EQ(makeScenes(folder.path(), {"--frames", "3"}).exitStatus, 0);
    ASSERT_EQ(renderScenes(folder.path(), {"TRVX", "--size", "32x24"}).exitStatus, 0);
    // With one picture gone the second render has a frame to do. That frame still missing at the
    // end, and no call recorded, show that it stopped because of the size and not for want of
    // work.
    fs::remove(folder.path() / "TRVX001.png");
    const RecordingPovray povray(folder.path());
    const CommandResult result = renderScenes(folder.path(), {"TRVX", "--size", "40x30"},
                                              {.setEnvironment = {{"PATH", povray.path()}}});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.err.find("TRVX000.png was rendered at 32x24, not at 40x30 as asked"),
              std::string::npos)
        << result.err;
    EXPECT_TRUE(povray.calls().empty());
    EXPECT_FALSE(fs::exists(folder.path() / "TRVX001.png"));
}

}  // namespace
}  // namespace torvex::testing
