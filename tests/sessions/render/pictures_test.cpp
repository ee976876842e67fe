// The pictures are what was asked: each records its size, quality and
// camera, and one rendered otherwise is not taken for current; a picture
// of another shape than 4:3 is not squashed; an MP4 names its real size.
#include <gtest/gtest.h>

#include <filesystem>

#include "render_case.h"

namespace torvex::testing {
namespace {

namespace fs = std::filesystem;

using Pictures = RenderTest;

TEST_F(Pictures, AnotherQualityStopsTheRunAndForceRendersThemAgain) {
    const WorkFolder folder("quality");
    ASSERT_EQ(makeScenes(folder.path(), {"--frames", "3"}).exitStatus, 0);
    const std::vector<std::string> draft = {"TRVX", "--size", "48x36", "--quality", "draft"};
    ASSERT_EQ(renderScenes(folder.path(), draft).exitStatus, 0);
    // Read into memory now, because --force later writes another picture to the same file.
    const std::optional<Picture> drafted = readPicture(folder.path() / "TRVX001.png");

    struct Step {
        const char* name;
        std::vector<std::string> options;
        int status;
        long calls;
        std::string saying;
    };
    // The order matters, as each step starts from the pictures the one before left. The first is
    // refused without a single call, so the draft pictures stay; --force then replaces all three;
    // the third step makes no call, which shows that they now count as normal quality; the last
    // renders them again although they are current.
    const Step steps[] = {
        {"normal quality asked",
         {},
         2,
         0,
         "TRVX000.png was rendered at draft quality, not at normal quality as asked: --force "
         "renders every frame again; to keep the pictures, ask --quality draft"},
        {"--force", {"--force"}, 0, 3, "made TRVX.gif: 48x36, 3 frames"},
        {"the same again", {}, 0, 0, "all 3 frames are rendered already"},
        {"--force at the same quality", {"--force"}, 0, 3, "rendering 3 of 3 frames"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const RecordingPovray povray(folder.path());
        std::vector<std::string> args = {"TRVX", "--size", "48x36"};
        args.insert(args.end(), step.options.begin(), step.options.end());
        const CommandResult result =
            renderScenes(folder.path(), args, {.setEnvironment = {{"PATH", povray.path()}}});
        EXPECT_EQ(result.exitStatus, step.status) << result.err;
        EXPECT_NE(result.err.find(step.saying), std::string::npos) << result.err;
        // A new recorder in each step keeps the calls of one step out of the count of the next.
        EXPECT_EQ(static_cast<long>(povray.calls().size()), step.calls);
    }
    const std::optional<Picture> normal = readPicture(folder.path() / "TRVX001.png");
    ASSERT_TRUE(drafted && normal);
    // The pixels themselves must differ, so it is not enough that the recorded quality changed.
    EXPECT_NE(*normal, *drafted);
    EXPECT_EQ(decodedFrameCount(folder.path() / "TRVX.gif"), 3);
}

TEST_F(Pictures, AnotherShapeThan4To3IsNotSquashed) {
    const WorkFolder folder("shape");
    ASSERT_EQ(makeScenes(folder.path(), {"--frames", "1"}).exitStatus, 0);
    struct Shape {
        const char* size;
        bool throughView;
    };
    std::vector<LitBox> boxes;
    // 64x48 is 4:3, while 128x48 is twice as wide at the same height. The order fixes the indexes
    // below: boxes[0] is the 4:3 picture and boxes[1] the wide one.
    for (const Shape shape : {Shape{"64x48", false}, Shape{"128x48", true}}) {
        SCOPED_TRACE(shape.size);
        const RecordingPovray povray(folder.path());
        // Both shapes write TRVX000.png in one folder, so --force lets the second replace a
        // picture of another size.
        const CommandResult result = renderScenes(
            folder.path(), {"TRVX", "--size", shape.size, "--quality", "draft", "--force"},
            {.setEnvironment = {{"PATH", povray.path()}}});
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        // Only the wide shape is rendered through a view scene, and that file must be gone after
        // the run.
        EXPECT_EQ(povray.callsFor("+I\"TRVX000.view.pov\""), shape.throughView ? 1 : 0);
        EXPECT_EQ(namesWith(folder.path(), "view"), std::vector<std::string>{});
        const std::optional<Picture> picture = readPicture(folder.path() / "TRVX000.png");
        // Stops the test when there is no picture, so both boxes exist by the time they are
        // compared.
        ASSERT_TRUE(picture);
        boxes.push_back(litBox(*picture));
    }
    // The triangle is as wide and as high in both: the wider picture only
    // shows more beside it.
    EXPECT_NEAR(boxes[1].width(), boxes[0].width(), 1);
    EXPECT_NEAR(boxes[1].height(), boxes[0].height(), 1);
    // The middle of a picture 128 wide is 64: a box that starts at 40 and is 48 wide gives 40 + 24
    // = 64. One pixel of leeway allows for rounding at the edges.
    EXPECT_NEAR(boxes[1].left + boxes[1].width() / 2, 64u, 1);
}

TEST_F(Pictures, AnMp4OfOddSidesNamesItsRealSize) {
    const WorkFolder folder("odd");
    ASSERT_EQ(makeScenes(folder.path(), {"--frames", "3"}).exitStatus, 0);
    // Both sides are odd, so each is padded by one for the MP4, 33 to 34 and 25 to 26, while the
    // GIF of the same run keeps 33x25.
    const CommandResult result =
        renderScenes(folder.path(), {"TRVX", "--size", "33x25", "--gif", "--mp4"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.err.find("made TRVX.gif: 33x25, 3 frames"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("made TRVX.mp4: 34x26 (the 33x25 pictures padded to even sides, "
                              "as H.264 needs), 3 frames"),
              std::string::npos)
        << result.err;
    // The sizes are read from the files too, so a message that only claims the right size does not
    // pass.
    EXPECT_EQ(videoSize(folder.path() / "TRVX.mp4"), "34x26");
    EXPECT_EQ(videoSize(folder.path() / "TRVX.gif"), "33x25");
}

}  // namespace
}  // namespace torvex::testing
