// The animation is exactly the frames of the MAKE that wrote the setup
// file: older frames are left out, a missing one is an error, a picture
// of a scene that changed under the ray tracer is not current, and
// --frames renders a part of them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "render_case.h"

namespace torvex::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using FrameSet = RenderTest;

// The expected messages below repeat this size, as in "made ST.gif: 32x24", so another size here
// has to be carried into them.
const std::vector<std::string> small = {"--size", "32x24"};

// The pictures a fresh folder renders for the design, to compare with.
std::vector<std::optional<Picture>> picturesOf(const std::vector<std::string>& design, int frames) {
    // A folder of its own, where nothing older can be mistaken for a current picture.
    const WorkFolder folder("fresh");
    // EXPECT and not ASSERT, because an ASSERT returns without a value and so only compiles in a
    // void function. After a failure here the caller still goes on, and its own check of each
    // expected picture stops it.
    EXPECT_EQ(makeScenes(folder.path(), design).exitStatus, 0);
    EXPECT_EQ(renderScenes(folder.path(), with({"ST"}, small)).exitStatus, 0);
    return framePictures(folder.path(), "ST", frames);
}

TEST_F(FrameSet, OlderFramesOfALongerMakeAreLeftOutAndKept) {
    // The shorter design also gives its own --sides, so its frames 0 to 5 are other scenes than
    // those of the longer one under the same names. A picture wrongly kept from the longer make
    // then shows in the comparison.
    const std::vector<std::string> longer = {"--frames", "12", "--name", "ST"};
    const std::vector<std::string> shorter = {"--frames", "6", "--sides", "5", "--name", "ST"};
    const std::vector<std::optional<Picture>> expected = picturesOf(shorter, 6);
    // In the first round the folder holds twelve pictures of the longer design when the second
    // make runs; in the other round it holds only scene files.
    for (const bool renderedBetween : {true, false}) {
        SCOPED_TRACE(renderedBetween ? "rendered between the makes" : "one make after the other");
        const WorkFolder folder("stale");
        ASSERT_EQ(makeScenes(folder.path(), longer).exitStatus, 0);
        if (renderedBetween) {
            ASSERT_EQ(renderScenes(folder.path(), with({"ST"}, small)).exitStatus, 0);
        }
        // This writes ST000.pov to ST005.pov anew and leaves the other 12 - 6 = 6 files as they
        // were, which is the count and the range the message has to give.
        ASSERT_EQ(makeScenes(folder.path(), shorter).exitStatus, 0);
        const CommandResult result = renderScenes(folder.path(), with({"ST"}, small));
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_NE(result.err.find("6 older scene files (ST006.pov to ST011.pov) of an earlier "
                                  "MAKE left out"),
                  std::string::npos)
            << result.err;
        // All six, even when the render between the makes left pictures under these names: none of
        // those may count as current.
        EXPECT_NE(result.err.find("rendering 6 of 6 frames"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("made ST.gif: 32x24, 6 frames"), std::string::npos) << result.err;
        EXPECT_EQ(decodedFrameCount(folder.path() / "ST.gif"), 6);
        const std::vector<std::optional<Picture>> pictures = framePictures(folder.path(), "ST", 6);
        // The expected picture is asserted first because two empty optionals compare equal: a
        // frame missing on both sides would otherwise pass.
        for (std::size_t frame = 0; frame < pictures.size(); ++frame) {
            ASSERT_TRUE(expected[frame]) << frame;
            EXPECT_EQ(pictures[frame], expected[frame]) << frame;
        }
        // Counted to 12 and not to 6, so the scene files that were left out have to be there
        // still.
        for (const std::string& kept : frameNames("ST", 12, ".pov")) {
            EXPECT_TRUE(fs::exists(folder.path() / kept)) << kept;
        }
        // ST011.png can only come from the render between the makes. The last render must neither
        // delete it nor make it.
        EXPECT_EQ(fs::exists(folder.path() / "ST011.png"), renderedBetween);
    }
}

TEST_F(FrameSet, AFrameMissingBetweenOthersIsAnErrorNamingIt) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> change;
        std::string saying;
    };
    // Each change is made to a fresh folder of six frames, so the setup file stands for frames 0
    // to 5 and the gap lies inside that range or at its start.
    const Case cases[] = {
        {"a scene file removed", [](const fs::path& dir) { fs::remove(dir / "TRVX003.pov"); },
         "TRVX003.pov is missing: the MAKE that wrote TRVX.inc wrote frames up to TRVX005.pov"},
        {"frame 0 removed", [](const fs::path& dir) { fs::remove(dir / "TRVX000.pov"); },
         "TRVX000.pov is missing"},
        {"a scene file older than the setup file",
         [](const fs::path& dir) {
             // The file stays in place with its contents; only its time, one second before that of
             // the setup file, tells that it is not of the same make.
             fs::last_write_time(dir / "TRVX003.pov", fs::last_write_time(dir / "TRVX.inc") - 1s);
         },
         "TRVX003.pov is older than TRVX.inc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorkFolder folder("gap");
        ASSERT_EQ(makeScenes(folder.path(), {"--frames", "6"}).exitStatus, 0);
        c.change(folder.path());
        // Listed after the change and before the render, so the comparison at the end shows what
        // the render alone added or removed. It covers names, not contents.
        const std::vector<std::string> before = folder.fileNames();
        const CommandResult result = renderScenes(folder.path(), with({"TRVX"}, small));
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_NE(result.err.find(c.saying), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("torvex make --name TRVX"), std::string::npos) << result.err;
        EXPECT_EQ(folder.fileNames(), before);
    }
}

TEST_F(FrameSet, APictureOfASceneThatChangedWhileItRenderedIsNotCurrent) {
    const WorkFolder folder("changed");
    ASSERT_EQ(makeScenes(folder.path(), {"--frames", "4"}).exitStatus, 0);
    {
        const RecordingPovray povray(folder.path(), {.scene = "TRVX002.pov", .editsScene = true});
        const CommandResult result = renderScenes(folder.path(), with({"TRVX"}, small),
                                                  {.setEnvironment = {{"PATH", povray.path()}}});
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_NE(result.err.find("TRVX002.png is not of TRVX002.pov as it is now"),
                  std::string::npos)
            << result.err;
        // Frames 0, 1 and 3 are good and frame 2 does not count, hence 3 of 4.
        EXPECT_NE(result.err.find("3 of 4 frames rendered; no animation made"), std::string::npos)
            << result.err;
        EXPECT_FALSE(fs::exists(folder.path() / "TRVX.gif"));
    }
    const RecordingPovray povray(folder.path());
    const CommandResult again = renderScenes(folder.path(), with({"TRVX"}, small),
                                             {.setEnvironment = {{"PATH", povray.path()}}});
    ASSERT_EQ(again.exitStatus, 0) << again.err;
    // The three good pictures are kept from the first run, so one call is left, and it has to be
    // for the scene that changed.
    EXPECT_EQ(povray.calls().size(), 1u);
    EXPECT_EQ(povray.callsFor("TRVX002.pov"), 1);
    EXPECT_EQ(decodedFrameCount(folder.path() / "TRVX.gif"), 4);
}

TEST_F(FrameSet, FramesAskedAreRenderedAloneAndTheAnimationWaitsForAll) {
    const WorkFolder folder("part");
    ASSERT_EQ(makeScenes(folder.path(), {"--frames", "6"}).exitStatus, 0);
    struct Step {
        std::string frames;
        std::vector<std::string> rendered;
        bool animation;
        std::string saying;
    };
    // The steps share one folder and build on each other. "2-3" renders two frames; "3,5" finds
    // frame 3 done and adds only frame 5, which makes three; "0-1,4" adds the last three, and with
    // 6 of 6 the animation is made. Another order would need other counts and scenes.
    const Step steps[] = {
        {"2-3",
         {"TRVX002.pov", "TRVX003.pov"},
         false,
         "2 of 6 frames rendered; the animation is made once every frame is"},
        {"3,5", {"TRVX005.pov"}, false, "3 of 6 frames rendered"},
        {"0-1,4", {"TRVX000.pov", "TRVX001.pov", "TRVX004.pov"}, true, "made TRVX.gif: 32x24, 6"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.frames);
        // A new recorder for each step, so that the scenes collected below are those of this step.
        const RecordingPovray povray(folder.path());
        const CommandResult result =
            renderScenes(folder.path(), with({"TRVX", "--frames", step.frames}, small),
                         {.setEnvironment = {{"PATH", povray.path()}}});
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_NE(result.err.find(step.saying), std::string::npos) << result.err;
        std::vector<std::string> scenes;
        // Going through the names in frame order makes the comparison independent of the order in
        // which the ray tracers were started.
        for (const std::string& scene : frameNames("TRVX", 6, ".pov")) {
            if (povray.callsFor(scene) > 0) {
                scenes.push_back(scene);
            }
        }
        EXPECT_EQ(scenes, step.rendered);
        EXPECT_EQ(fs::exists(folder.path() / "TRVX.gif"), step.animation);
    }
    EXPECT_EQ(decodedFrameCount(folder.path() / "TRVX.gif"), 6);

    // Frames 4 and 5 exist and frame 6 does not: the whole request is refused with status 2 rather
    // than cut down to the frames there are.
    const CommandResult beyond = renderScenes(folder.path(), {"TRVX", "--frames", "4-6"});
    EXPECT_EQ(beyond.exitStatus, 2);
    EXPECT_NE(beyond.err.find("--frames: TRVX has frames 0 to 5, no frame 6"), std::string::npos)
        << beyond.err;
}

}  // namespace
}  // namespace torvex::testing
