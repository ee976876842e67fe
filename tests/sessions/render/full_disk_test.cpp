// A full disk: an animation cut short is never reported as made, and a
// picture that finds no room says so, naming its frame.  The disk is a
// small tmpfs of the test's own.
#include <gtest/gtest.h>

#include <filesystem>

#include "render_case.h"
#include "support/small_disk.h"

namespace torvex::testing {
namespace {

namespace fs = std::filesystem;

class FullDisk : public RenderTest {
  protected:
    // A skip in the base class only returns from that function, so this one goes on and has to ask
    // IsSkipped() itself before it gives a reason of its own. When SetUp skips, the test body does
    // not run.
    void SetUp() override {
        RenderTest::SetUp();
        if (!IsSkipped() && !disk_.unavailable().empty()) {
            GTEST_SKIP() << disk_.unavailable();
        }
    }

    const WorkFolder folder_{"fulldisk"};
    // 4 << 20 is 4194304 bytes, or 4 MiB. The scenes, pictures, logs and animation of the
    // twelve-frame test must all fit in it, so more frames or a larger size there may need a
    // larger disk.
    const SmallDisk disk_{{.bytes = 4 << 20}};
};

TEST_F(FullDisk, AnAnimationCutShortIsNotMadeAndEveryFrameStays) {
    const fs::path dir = disk_.path();
    ASSERT_EQ(makeScenes(dir, {"--frames", "12"}).exitStatus, 0);
    const std::vector<std::string> args = {"TRVX", "--size", "96x72"};
    ASSERT_EQ(renderScenes(dir, args).exitStatus, 0);
    // The first run shows how much room the animation takes. Its pictures stay, so the second run
    // has only the animation to make, and half that room cuts it short.
    const auto whole = static_cast<long>(fs::file_size(dir / "TRVX.gif"));
    fs::remove(dir / "TRVX.gif");
    // Room for a part of it.
    ASSERT_TRUE(fillLeaving(disk_.path(), whole / 2));

    const CommandResult result = renderScenes(dir, args);
    EXPECT_EQ(result.exitStatus, 1);
    // The exit status of ffmpeg does not tell here, since it ended well; the missing end of the
    // file does.
    for (const std::string part :
         {"could not make TRVX.gif: ffmpeg ended well, but it has no GIF trailer",
          "the disk is full", "every frame is kept"}) {
        EXPECT_NE(result.err.find(part), std::string::npos) << part << " in\n" << result.err;
    }
    EXPECT_EQ(result.err.find("made TRVX.gif"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(dir / "TRVX.gif"));
    // The log has ".gif" in its name too, so it is the one match that may remain.
    EXPECT_EQ(namesWith(dir, ".gif"), std::vector<std::string>{"TRVX.gif.log"});
    for (const std::string& name : frameNames("TRVX", 12, ".png")) {
        EXPECT_TRUE(readPicture(dir / name)) << name;
    }
}

TEST_F(FullDisk, APictureWithoutRoomSaysTheDiskIsFullNamingItsFrame) {
    const fs::path dir = disk_.path();
    ASSERT_EQ(makeScenes(dir, {"--frames", "4"}).exitStatus, 0);
    ASSERT_TRUE(fillLeaving(disk_.path(), 0));
    // With one job, frame 0 is the first to run out of room, so the messages can name it and count
    // exactly one failure.
    const CommandResult result = renderScenes(dir, {"TRVX", "--size", "96x72", "--jobs", "1"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.err.find("TRVX000.pov failed (the disk is full while povray wrote its "
                              "picture)"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("1 frame failed (TRVX000.pov); 0 of 4 frames rendered"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(namesWith(dir, ".png"), std::vector<std::string>{});
    EXPECT_EQ(namesWith(dir, "partial"), std::vector<std::string>{});
}

}  // namespace
}  // namespace torvex::testing
