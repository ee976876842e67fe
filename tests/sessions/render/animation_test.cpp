// torvex render turns the frames torvex make wrote into pictures and a
// looping animation, and shows its progress as the user's terminal allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "render_case.h"

namespace torvex::testing {
namespace {

namespace fs = std::filesystem;

using Render = RenderTest;

// Makes scene files in a fresh folder, renders them at 32x24 and checks what is left on disk and
// what was written to stderr. The first test follows the frames through to pictures, logs, GIF and
// MP4 for several designs; the second renders one design with stderr on a terminal and off it, and
// compares the two ways of showing progress. Scenes must be made before they are rendered, and a
// failure in either step ends the test, since the later checks read its results.
TEST_F(Render, EveryFrameBecomesAPictureAndTheGifLoopsThroughThemAll) {
    struct Case {
        const char* name;
        std::vector<std::string> design;  // options of torvex make
        std::string base;                 // the file names' base
        int frames;
        std::vector<std::string> options;  // of torvex render
        bool mp4 = false;
    };
    // The file base is the name in capitals, so -a * becomes -A *. The GIF is checked in each
    // case, whether --gif is given or not.
    const Case cases[] = {
        {"the default spiral", {}, "TRVX", 10, {}},
        {"a pentagon turning about Y, also as MP4",
         {"--sides", "5", "--levels", "4", "--rotation", "y", "--frames", "6"},
         "TRVX",
         6,
         {"--mp4", "--gif", "--fps", "12"},
         true},
        {"a name with a blank and signs",
         {"--name", "-a *", "--rotation", "z", "--frames", "4"},
         "-A *",
         4,
         {"--quality", "draft"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorkFolder folder("render");
        ASSERT_EQ(makeScenes(folder.path(), c.design).exitStatus, 0);
        // "--" ends the options: a name may start with "-".
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--size", "32x24", "--", c.base});
        const CommandResult result = renderScenes(folder.path(), args);
        ASSERT_EQ(result.exitStatus, 0) << result.err;

        const std::vector<std::optional<Picture>> pictures =
            framePictures(folder.path(), c.base, c.frames);
        // ASSERT, because the size checks below and the pairs further down need a picture in each
        // slot.
        for (std::size_t frame = 0; frame < pictures.size(); ++frame) {
            ASSERT_TRUE(pictures[frame]) << "frame " << frame;
            EXPECT_EQ(pictures[frame]->width, 32u);
            EXPECT_EQ(pictures[frame]->height, 24u);
        }
        // The last of frames + 1 names is the one after the final frame: with 10 frames, number
        // 010, which must not exist.
        EXPECT_FALSE(fs::exists(folder.path() / frameNames(c.base, c.frames + 1, ".png").back()));
        // Each pair is compared once, 45 pairs for 10 frames, so one frame rendered under two
        // names is caught.
        for (std::size_t a = 0; a < pictures.size(); ++a) {
            for (std::size_t b = a + 1; b < pictures.size(); ++b) {
                EXPECT_NE(pictures[a], pictures[b]) << "frames " << a << " and " << b;
            }
        }
        for (const std::string& log : frameNames(c.base, c.frames, ".log")) {
            EXPECT_NE(readWholeFile(folder.path() / log).find("POV-Ray finished"),
                      std::string::npos)
                << log;
        }
        EXPECT_EQ(namesWith(folder.path(), "partial"), std::vector<std::string>{});

        const fs::path gif = folder.path() / (c.base + ".gif");
        EXPECT_EQ(decodedFrameCount(gif), c.frames);
        // In a GIF, a loop count of 0 means repeat for ever.
        EXPECT_EQ(gifLoopCount(gif), 0);
        const std::string made =
            "made " + c.base + ".gif: 32x24, " + std::to_string(c.frames) + " frames";
        EXPECT_NE(result.err.find(made), std::string::npos) << result.err;
        // Compared with the flag, so an MP4 that was not asked for fails too.
        EXPECT_EQ(fs::exists(folder.path() / (c.base + ".mp4")), c.mp4);
        if (c.mp4) {
            EXPECT_EQ(decodedFrameCount(folder.path() / (c.base + ".mp4")), c.frames);
        }
    }
}

TEST_F(Render, ShowsOneBarOnATerminalAndALinePerFrameOtherwise) {
    for (const bool terminal : {true, false}) {
        SCOPED_TRACE(terminal ? "terminal" : "no terminal");
        const WorkFolder folder("progress");
        ASSERT_EQ(makeScenes(folder.path(), {"--frames", "5"}).exitStatus, 0);
        const CommandResult result = renderScenes(folder.path(), {"TRVX", "--size", "32x24"},
                                                  {.stderrOnTerminal = terminal});
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        const std::vector<std::string> pictures = frameNames("TRVX", 5, ".png");
        // Counts the pictures that are reported, not the lines: a name reported twice counts once.
        const auto frameLines =
            std::count_if(pictures.begin(), pictures.end(), [&](const std::string& name) {
                return result.err.find("torvex render: " + name + " (") != std::string::npos;
            });
        EXPECT_EQ(frameLines, terminal ? 0 : 5) << result.err;
        // The bar is redrawn in place: a carriage return, never a new line.
        EXPECT_EQ(result.err.find("/5 frames") != std::string::npos, terminal) << result.err;
        EXPECT_EQ(result.err.find('\r') != std::string::npos, terminal) << result.err;
        // 5 frames / 24 fps = 0.2083 s, printed as 0.21.
        EXPECT_NE(result.err.find("made TRVX.gif: 32x24, 5 frames, 0.21 s at 24 fps"),
                  std::string::npos)
            << result.err;
    }
}

}  // namespace
}  // namespace torvex::testing
