// The camera and the spiral: radii that put the camera inside a sphere or
// cone are warned of by torvex make and explained by torvex render, and
// --fit shows every frame's whole spiral from one camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "render_case.h"

namespace torvex::testing {
namespace {

namespace fs = std::filesystem;

using Camera = RenderTest;

TEST_F(Camera, RadiiThatHoldTheCameraAreWarnedOfAndExplained) {
    const WorkFolder folder("inside");
    struct Case {
        std::vector<std::string> design;
        std::string warning;  // empty: none
    };
    // The default triangle's innermost corners come within 37.5 of the axis
    // (frame 5 of 10): a sphere there holds the camera, 550 in front of
    // it, from a radius of 551.28 on.
    const Case cases[] = {
        {{"--sides", "30", "--levels", "30", "--cone-radius", "1000", "--frames", "1", "--name",
          "NL"},
         "warning: the camera is inside a cone of radius 1000 in NL000.pov: POV-Ray shows such "
         "a frame from inside it, or refuses it"},
        {{"--sphere-radius", "552", "--name", "A"},
         "warning: the camera is inside a sphere of radius 552 in A003.pov"},
        {{"--sphere-radius", "551", "--name", "B"}, ""},
        {{"--sides", "30", "--levels", "30", "--sphere-radius", "400", "--cone-radius", "400",
          "--name", "C"},
         ""},
        {{"--sphere-radius", "0.01", "--cone-radius", "0.01", "--name", "D"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design.back());
        const CommandResult made = makeScenes(folder.path(), c.design);
        EXPECT_EQ(made.exitStatus, 0);
        if (c.warning.empty()) {
            EXPECT_EQ(made.err, "");
        } else {
            EXPECT_EQ(std::count(made.err.begin(), made.err.end(), '\n'), 1) << made.err;
            EXPECT_NE(made.err.find(c.warning), std::string::npos) << made.err;
        }
    }

    const CommandResult refused = renderScenes(folder.path(), {"NL", "--size", "32x24"});
    EXPECT_EQ(refused.exitStatus, 1);
    for (const std::string part :
         {"NL000.pov failed", "A POV-Ray internal nesting limit was reached",
          "the camera (as NL.inc places it) is inside a cone of radius 1000 of NL000.pov",
          "--fit moves it out"}) {
        EXPECT_NE(refused.err.find(part), std::string::npos) << part << " in\n" << refused.err;
    }
    const CommandResult fitted = renderScenes(folder.path(), {"NL", "--size", "32x24", "--fit"});
    EXPECT_EQ(fitted.exitStatus, 0) << fitted.err;
    EXPECT_FALSE(litBox(*readPicture(folder.path() / "NL000.png")).empty());
}

TEST_F(Camera, FitShowsEveryFramesWholeSpiralFromOneCamera) {
    struct Case {
        const char* name;
        std::vector<std::string> design;
        int frames;
        bool cutWithoutFit;  // in every frame (lines thick enough to show on 60 rows)
        bool sameWidth;      // in every frame, with one camera
        bool sameHeight;
    };
    const std::vector<std::string> heptagon = {
        "--sides",       "7",    "--levels",        "14",        "--layers",      "3",
        "--frames",      "12",   "--sphere-radius", "4",         "--cone-radius", "2",
        "--outer-color", "gold", "--middle-color",  "steelblue", "--inner-color", "firebrick"};
    const auto turning = [&heptagon](const char* axis) {
        std::vector<std::string> design = heptagon;
        design.insert(design.end(), {"--rotation", axis});
        return design;
    };
    // Turning about x, the spiral is lower in some frames: a camera for
    // each frame would come closer there and show it wider.
    const Case cases[] = {
        {"the default triangle", {"--frames", "10"}, 10, false, true, true},
        {"the README's heptagon, turning about y", turning("y"), 12, true, false, true},
        {"the heptagon turning about x", turning("x"), 12, false, true, false},
    };
    constexpr std::uint32_t width = 80;
    constexpr std::uint32_t height = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorkFolder folder("fit");
        ASSERT_EQ(makeScenes(folder.path(), c.design).exitStatus, 0);
        const std::vector<std::string> args = {"TRVX", "--size", "80x60", "--quality", "draft"};

        // The scene's own camera cuts the spiral off at the top and bottom.
        ASSERT_EQ(renderScenes(folder.path(), args).exitStatus, 0);
        const std::vector<std::optional<Picture>> cut =
            framePictures(folder.path(), "TRVX", c.frames);
        EXPECT_EQ(std::all_of(cut.begin(), cut.end(),
                              [](const std::optional<Picture>& picture) {
                                  const LitBox box = litBox(picture.value_or(Picture{}));
                                  return box.top == 0 && box.bottom == height - 1;
                              }),
                  c.cutWithoutFit);

        std::vector<std::string> fit = args;
        fit.insert(fit.end(), {"--fit", "--force"});
        const CommandResult result = renderScenes(folder.path(), fit);
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_NE(result.err.find("with --fit"), std::string::npos) << result.err;
        const std::vector<std::optional<Picture>> whole =
            framePictures(folder.path(), "TRVX", c.frames);
        std::vector<LitBox> boxes;
        for (const std::optional<Picture>& picture : whole) {
            boxes.push_back(litBox(picture.value_or(Picture{})));
            const LitBox& box = boxes.back();
            ASSERT_FALSE(box.empty());
            // Nothing on the border: the whole spiral is in the picture.
            EXPECT_GT(box.left, 0u);
            EXPECT_GT(box.top, 0u);
            EXPECT_LT(box.right, width - 1);
            EXPECT_LT(box.bottom, height - 1);
        }
        // Just so far away: some frame reaches into the outer tenth.
        EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](const LitBox& box) {
            return box.top < height / 10 || box.left < width / 10;
        }));
        // One camera: what keeps its size in every frame keeps it in the
        // pictures.
        for (const LitBox& box : boxes) {
            if (c.sameWidth) {
                EXPECT_NEAR(box.width(), boxes.front().width(), 1);
            }
            if (c.sameHeight) {
                EXPECT_NEAR(box.height(), boxes.front().height(), 1);
            }
        }
        EXPECT_EQ(namesWith(folder.path(), "view"), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace torvex::testing
