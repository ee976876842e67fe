// What the tests of torvex render share: the scene files torvex make
// writes, the built torvex command run on them, and looks at what it left:
// the pictures decoded, the GIF's frames and loop, the processes still at
// work in a folder.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/command.h"
#include "support/frame_names.h"
#include "support/work_folder.h"

namespace torvex::testing {

// Why a test cannot run the programs it needs: the first of them that is
// not on the PATH, and how to install it; nothing when all are.
std::optional<std::string> notInstalled(std::initializer_list<std::string_view> programs);

// A test that renders with povray and reads what ffmpeg made with ffprobe:
// skipped where one of them is not installed.
class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override;
};

// torvex make, or torvex render, with the arguments in folder.
CommandResult makeScenes(const std::filesystem::path& folder, std::vector<std::string> args);
CommandResult renderScenes(const std::filesystem::path& folder, std::vector<std::string> args,
                           CommandOptions options = {});

// A picture's pixels, 8-bit RGB.
struct Picture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgb;
    bool operator==(const Picture&) const = default;
};
// Nothing when the file is not a whole PNG.
std::optional<Picture> readPicture(const std::filesystem::path& file);
// The pictures of a run's frames 0 to frames - 1 in folder.
std::vector<std::optional<Picture>> framePictures(const std::filesystem::path& folder,
                                                  std::string_view base, int frames);
// Expects every frame's picture in folder, each the one in reference, and
// an animation of them all.
void expectTheSamePictures(const std::filesystem::path& folder,
                           const std::filesystem::path& reference, const std::string& base,
                           int frames);

// The smallest rectangle that holds every lit pixel of a picture (one
// brighter than the black background); empty when none is lit.
struct LitBox {
    std::uint32_t left = ~0u;
    std::uint32_t top = ~0u;
    std::uint32_t right = 0;
    std::uint32_t bottom = 0;
    bool empty() const { return left > right; }
    std::uint32_t width() const { return right - left + 1; }
    std::uint32_t height() const { return bottom - top + 1; }
};
LitBox litBox(const Picture& picture);

// The frames ffprobe decodes from an animation; -1 when it cannot read it.
int decodedFrameCount(const std::filesystem::path& file);
// "WIDTHxHEIGHT" of an animation's video stream as ffprobe reads it.
std::string videoSize(const std::filesystem::path& file);
// The loop count of a GIF's NETSCAPE2.0 extension (0: forever); nothing
// without one, which plays the animation once.
std::optional<int> gifLoopCount(const std::filesystem::path& file);

// A folder "only-bin" in dir that holds only the programs named, for a PATH
// without the others.
std::string pathWithOnly(const std::filesystem::path& dir,
                         const std::vector<std::string>& programs);

// The names in folder that contain part, sorted.
std::vector<std::string> namesWith(const std::filesystem::path& folder, std::string_view part);

// A control group of its own, below this process's in the hierarchy of
// the controller, with one limit set, for the programs started inside()
// it; removed when destroyed.  Needs root and a hierarchy that lets this
// process make one (cgroup v1, or v2 where the group above delegates the
// controller): without, usable() is false.
class ControlGroup {
  public:
    // A memory limit of bytes.
    static ControlGroup memory(std::uint64_t bytes);
    // A CPU quota of so many cores.
    static ControlGroup cpuQuota(int cores);
    ~ControlGroup();
    ControlGroup(const ControlGroup&) = delete;
    ControlGroup& operator=(const ControlGroup&) = delete;

    bool usable() const { return usable_; }
    // The command that runs argv inside the group.
    std::vector<std::string> inside(std::vector<std::string> argv) const;
    // How many of its processes the kernel killed for want of memory.
    long outOfMemoryKills() const;

  private:
    // The limit is text written to the file of v1 or of v2.
    ControlGroup(std::string_view controller, std::string_view v1File, const std::string& v1Limit,
                 std::string_view v2File, const std::string& v2Limit);

    std::filesystem::path path_;
    bool unified_ = false;
    bool usable_ = false;
};

// The most render threads a POV-Ray log says a phase used ("using 4
// thread(s)"); 0 when it says none.
int threadsInLog(const std::filesystem::path& log);

// The processes but this one whose working folder is folder or one inside
// it.
std::vector<pid_t> processesWorkingIn(const std::filesystem::path& folder);
// Waits a few seconds at most for them to end; those left.
std::vector<pid_t> processesLeftIn(const std::filesystem::path& folder);

// What a povray stand-in does to the calls for one scene file besides
// running the real one.
struct PovrayTrouble {
    std::string scene;        // "TRVX002.pov"
    int crashes = 0;          // its first calls end with SIGSEGV, as the real one now and then does
    bool hangs = false;       // its calls never end
    bool editsScene = false;  // the scene file changes once POV-Ray has read it
};

// A povray first on the PATH that notes the arguments of each call, one
// call a line, and then runs the real one.  It lives in a folder
// "recording-bin" of folder, with the calls, until it is destroyed: the
// next one there starts with none.
class RecordingPovray {
  public:
    explicit RecordingPovray(const std::filesystem::path& folder,
                             const PovrayTrouble& trouble = {});
    RecordingPovray(const std::filesystem::path& folder, const std::string& crashingScene,
                    int crashes)
        : RecordingPovray(folder, {.scene = crashingScene, .crashes = crashes}) {}
    ~RecordingPovray();
    RecordingPovray(const RecordingPovray&) = delete;
    RecordingPovray& operator=(const RecordingPovray&) = delete;

    // The PATH with it in front.
    std::string path() const;
    std::vector<std::string> calls() const;
    // How many calls were for the scene file.
    long callsFor(std::string_view scene) const;

  private:
    std::filesystem::path bin_;
};

}  // namespace torvex::testing
