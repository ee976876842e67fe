// What stops a render says so in a line a user can act on, ends with a
// status that is not 0, and loses no finished picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "render_case.h"

namespace torvex::testing {
namespace {

namespace fs = std::filesystem;

// Brings a render to a stop in different ways and checks the exit status, the words on stderr and
// the files that remain. The first test starts from a folder with four of six frames finished; the
// next two put a RecordingPovray on the PATH that crashes or hangs on one frame; the last passes
// requests that must be refused at once. Status 1 is expected where a frame or the animation
// fails, 2 where rendering cannot start. Each case has its own folder, so no files carry over. The
// first two tests share this frame count.
constexpr int frames = 6;

// Every frame rendered, then pictures 4 and 5 removed: four finished
// frames, two to come.
void renderAllButTheLastTwo(const fs::path& dir) {
    // An ASSERT that fails here leaves only this helper, not the test that called it.
    ASSERT_EQ(makeScenes(dir, {"--frames", std::to_string(frames)}).exitStatus, 0);
    const CommandResult first = renderScenes(dir, {"TRVX", "--size", "32x24"});
    ASSERT_EQ(first.exitStatus, 0) << first.err;
    fs::remove(dir / "TRVX004.png");
    fs::remove(dir / "TRVX005.png");
    // With the old GIF gone, a TRVX.gif found later can only come from the render under test.
    fs::remove(dir / "TRVX.gif");
}

void breakFrameFour(const fs::path& dir) {
    // Appended, so the scene before it stays as made. The temporary stream closes at the end of
    // the statement, which writes the text out before povray reads the file.
    std::ofstream(dir / "TRVX004.pov", std::ios::app) << "no_such_object { }\n";
}

TEST(Failure, SaysWhatIsWrongAndKeepsTheFinishedFrames) {
    if (const std::optional<std::string> missing = notInstalled({"povray", "ffmpeg"})) {
        GTEST_SKIP() << *missing;
    }
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> prepare;
        std::vector<std::string> options;
        std::vector<std::string> onlyPrograms;  // the PATH holds only these when not empty
        int status;
        std::vector<std::string> saying;
        std::vector<int> picturesAfter;
    };
    const std::vector<int> firstFour = {0, 1, 2, 3};
    // One job makes the order certain: frame 4 fails before frame 5 begins, so without
    // --keep-going picture 5 is not made and the total is 4 of 6. With it, frame 5 is rendered
    // too: 4 kept + 1 new = 5 of 6. A missing povray stops the run with status 2 and the four old
    // pictures; a missing ffmpeg matters only after all 6 pictures are there, with status 1.
    const Case cases[] = {
        {"a frame POV-Ray cannot parse",
         breakFrameFour,
         {"--jobs", "1"},
         {},
         1,
         {"TRVX004.pov failed", "TRVX004.log", "Parse Error", "no_such_object",
          "1 frame failed (TRVX004.pov); 4 of 6 frames rendered; no animation made"},
         firstFour},
        {"a frame POV-Ray cannot parse, the others going on",
         breakFrameFour,
         {"--jobs", "1", "--keep-going"},
         {},
         1,
         {"TRVX004.pov failed", "Parse Error", "5 of 6 frames rendered"},
         {0, 1, 2, 3, 5}},
        {"the setup file missing",
         [](const fs::path& dir) { fs::remove(dir / "TRVX.inc"); },
         {},
         {},
         2,
         {"TRVX.inc is missing", "torvex make --name TRVX"},
         firstFour},
        {"no povray on the PATH",
         [](const fs::path&) {},
         {},
         {"ffmpeg"},
         2,
         {"povray is not installed", "sudo apt-get install povray"},
         firstFour},
        {"no ffmpeg on the PATH",
         [](const fs::path&) {},
         {},
         {"povray"},
         1,
         {"all 6 frames are rendered", "ffmpeg", "sudo apt-get install ffmpeg",
          "run the same command again"},
         {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorkFolder folder("failure");
        renderAllButTheLastTwo(folder.path());
        // Runs after the four pictures are finished, so the damage meets a half-done render.
        c.prepare(folder.path());
        CommandOptions options;
        if (!c.onlyPrograms.empty()) {
            options.setEnvironment = {{"PATH", pathWithOnly(folder.path(), c.onlyPrograms)}};
        }
        std::vector<std::string> args = {"TRVX", "--size", "32x24"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CommandResult result = renderScenes(folder.path(), args, options);
        EXPECT_EQ(result.exitStatus, c.status) << result.err;
        for (const std::string& part : c.saying) {
            EXPECT_NE(result.err.find(part), std::string::npos) << part << " in\n" << result.err;
        }
        std::vector<std::string> expected;
        for (const int frame : c.picturesAfter) {
            // The names start at frame 0, so the last of frame + 1 names is that frame's own: 3
            // gives four names, ending in TRVX003.png.
            expected.push_back(frameNames("TRVX", frame + 1, ".png").back());
        }
        // The whole list is compared, so a picture too many fails as well as a lost one.
        EXPECT_EQ(namesWith(folder.path(), ".png"), expected);
        for (const std::string& name : expected) {
            EXPECT_TRUE(readPicture(folder.path() / name)) << name;
        }
        EXPECT_FALSE(fs::exists(folder.path() / "TRVX.gif"));
        // No process may go on working in the folder after torvex render has ended.
        EXPECT_EQ(processesWorkingIn(folder.path()), std::vector<pid_t>{});
    }
}

TEST(Failure, AFrameWhoseRayTracerCrashedIsRenderedOnceMore) {
    if (const std::optional<std::string> missing = notInstalled({"povray", "ffmpeg"})) {
        GTEST_SKIP() << *missing;
    }
    struct Case {
        const char* name;
        int crashes;
        int status;
        std::vector<std::string> saying;
        int picturesAfter;
    };
    const std::string retrying =
        "TRVX002.pov: povray ended with signal SIGSEGV; rendering it once more";
    // A crashed frame gets one more try. One crash is made good by it and all 6 pictures exist;
    // two crashes use it up, so the frame fails and 6 - 1 = 5 remain.
    const Case cases[] = {
        {"one crash", 1, 0, {retrying, "made TRVX.gif"}, frames},
        {"a crash every time",
         2,
         1,
         {retrying, "TRVX002.pov failed (povray ended with signal SIGSEGV)",
          "5 of 6 frames rendered"},
         frames - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorkFolder folder("crash");
        ASSERT_EQ(makeScenes(folder.path(), {"--frames", std::to_string(frames)}).exitStatus, 0);
        const RecordingPovray povray(folder.path(), "TRVX002.pov", c.crashes);
        const CommandResult result =
            renderScenes(folder.path(), {"TRVX", "--size", "32x24", "--keep-going"},
                         {.setEnvironment = {{"PATH", povray.path()}}});
        EXPECT_EQ(result.exitStatus, c.status) << result.err;
        for (const std::string& part : c.saying) {
            EXPECT_NE(result.err.find(part), std::string::npos) << part << " in\n" << result.err;
        }
        // Two calls in both cases: a crash then a success, or two crashes. A third would mean more
        // than one retry.
        EXPECT_EQ(povray.callsFor("TRVX002.pov"), 2);
        EXPECT_EQ(namesWith(folder.path(), ".png").size(),
                  static_cast<std::size_t>(c.picturesAfter));
        EXPECT_EQ(namesWith(folder.path(), "partial"), std::vector<std::string>{});
    }
}

TEST(Failure, AFrameThatNeverEndsFailsAtTheFrameTimeout) {
    if (const std::optional<std::string> missing = notInstalled({"povray", "ffmpeg"})) {
        GTEST_SKIP() << *missing;
    }
    const WorkFolder folder("timeout");
    ASSERT_EQ(makeScenes(folder.path(), {"--frames", "4"}).exitStatus, 0);
    // Only this scene hangs; with --keep-going the other three must still finish, so one stuck
    // povray costs one picture.
    const RecordingPovray povray(folder.path(), {.scene = "TRVX002.pov", .hangs = true});
    const CommandResult result = renderScenes(
        folder.path(), {"TRVX", "--size", "32x24", "--keep-going", "--frame-timeout", "4"},
        {.setEnvironment = {{"PATH", povray.path()}}});
    EXPECT_EQ(result.exitStatus, 1);
    for (const std::string part :
         {"TRVX002.pov failed (no picture within the --frame-timeout of 4 s: povray was stopped)",
          "1 frame failed (TRVX002.pov); 3 of 4 frames rendered; no animation made"}) {
        EXPECT_NE(result.err.find(part), std::string::npos) << part << " in\n" << result.err;
    }
    EXPECT_EQ(namesWith(folder.path(), ".png"),
              (std::vector<std::string>{"TRVX000.png", "TRVX001.png", "TRVX003.png"}));
    EXPECT_EQ(namesWith(folder.path(), "partial"), std::vector<std::string>{});
    // The hung povray must be gone, not left running after its frame is given up.
    EXPECT_EQ(processesLeftIn(folder.path()), std::vector<pid_t>{});
}

TEST(Failure, RefusesWhatItCannotRenderBeforeTouchingAnything) {
    struct Case {
        const char* name;
        std::vector<std::string> make;  // options of torvex make; none: nothing made
        std::vector<std::string> render;
        std::vector<std::string> saying;
    };
    // Where nothing is made, the folder holds no TRVX scenes, yet the message must be about the
    // bad option, so that check has to come before the search for scene files. Names are reported
    // in capitals: gone appears as GONE.
    const Case cases[] = {
        {"Vivid scene files without a Vivid renderer",
         {"--format", "vivid", "--name", "viv"},
         {"VIV"},
         {"no Vivid renderer is installed", "VIV.vo"}},
        {"no scene files of that name",
         {"--name", "here"},
         {"gone"},
         {"no scene files for GONE", "GONE000.pov"}},
        {"a name torvex make would refuse", {}, {"TOOLONG"}, {"NAME TOOLONG: must be 1 to 4"}},
        {"no name", {}, {"--size", "32x24"}, {"needs the NAME"}},
        {"a size out of range", {}, {"TRVX", "--size", "4x3"}, {"--size 4x3: must be"}},
        {"an unknown quality", {}, {"TRVX", "--quality", "best"}, {"draft, normal or high"}},
        {"no jobs", {}, {"TRVX", "--jobs", "0"}, {"--jobs 0: must be a whole number"}},
        {"frames that are no list", {}, {"TRVX", "--frames", "5-2"}, {"--frames 5-2: must be"}},
        {"no frame timeout", {}, {"TRVX", "--frame-timeout", "0"}, {"--frame-timeout 0"}},
        {"--fit for Vivid scene files",
         {"--format", "vivid", "--name", "viv"},
         {"VIV", "--fit"},
         {"--fit: VIV.vo and its frames are Vivid's"}},
        {"a hosts file that is not there", {}, {"TRVX", "--hosts", "nowhere"}, {"--hosts nowhere"}},
        {"an unknown option", {}, {"TRVX", "--colour"}, {"--colour: unknown option"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorkFolder folder("refused");
        if (!c.make.empty()) {
            ASSERT_EQ(makeScenes(folder.path(), c.make).exitStatus, 0);
        }
        // Taken after the scenes are made, so the comparison at the end shows only what the
        // refused render added or removed. It covers names, not contents.
        const std::vector<std::string> before = folder.fileNames();
        const CommandResult result = renderScenes(folder.path(), c.render);
        EXPECT_EQ(result.exitStatus, 2);
        // One line break means one message: no usage text or second complaint may follow the
        // refusal.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        for (const std::string& part : c.saying) {
            EXPECT_NE(result.err.find(part), std::string::npos) << part << " in\n" << result.err;
        }
        EXPECT_EQ(folder.fileNames(), before);
    }
}

}  // namespace
}  // namespace torvex::testing
