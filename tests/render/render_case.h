// What the tests of torvex render share: the scene files torvex make
// writes, the built torvex command run on them, and looks at what it left:
// the pictures decoded, the GIF's frames and loop, the processes still at
// work in a folder.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/command.h"
#include "support/frame_names.h"
#include "support/work_folder.h"

namespace torvex::testing {

// Whether the program is on the PATH.
bool installed(std::string_view program);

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

// The frames ffprobe decodes from an animation; -1 when it cannot read it.
int decodedFrameCount(const std::filesystem::path& file);
// The loop count of a GIF's NETSCAPE2.0 extension (0: forever); nothing
// without one, which plays the animation once.
std::optional<int> gifLoopCount(const std::filesystem::path& file);

// A folder "only-bin" in dir that holds only the programs named, for a PATH
// without the others.
std::string pathWithOnly(const std::filesystem::path& dir,
                         const std::vector<std::string>& programs);

// The names in folder that contain part, sorted.
std::vector<std::string> namesWith(const std::filesystem::path& folder, std::string_view part);

// The processes but this one whose working folder is folder or one inside
// it.
std::vector<pid_t> processesWorkingIn(const std::filesystem::path& folder);
// Waits a few seconds at most for them to end; those left.
std::vector<pid_t> processesLeftIn(const std::filesystem::path& folder);

// A povray first on the PATH that notes the arguments of each call, one
// call a line, and then runs the real one.
class RecordingPovray {
  public:
    // Its first crashes calls for the scene file crashingScene end with
    // SIGSEGV instead, as the real one now and then does.
    explicit RecordingPovray(const std::filesystem::path& folder,
                             const std::string& crashingScene = {}, int crashes = 0);

    // The PATH with it in front.
    std::string path() const;
    std::vector<std::string> calls() const;
    // How many calls were for the scene file.
    long callsFor(std::string_view scene) const;

  private:
    std::filesystem::path bin_;
};

}  // namespace torvex::testing
