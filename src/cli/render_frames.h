// The frames of NAME as torvex make and MAKE write them, and which of them
// still need rendering.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvex::cli {

enum class SceneFormat { pov, vivid };

struct Frame {
    std::string base;   // "TRVX000": the scene file's name without its extension
    std::string scene;  // "TRVX000.pov"

    std::string picture() const { return base + ".png"; }
    // Where the ray tracer writes, renamed to picture() when it succeeds.
    std::string partialPicture() const { return base + ".partial.png"; }
    std::string log() const { return base + ".log"; }
};

struct FrameSet {
    std::string name;  // as the files have it: upper case
    SceneFormat format = SceneFormat::pov;
    std::string setupFile;
    // Frame 0 to F-1; frame F would be frame 0 again, so they loop.
    std::vector<Frame> frames;
    // The indexes of the frames without a picture newer than both their
    // scene file and the setup file.
    std::vector<std::size_t> toRender;
};

// Looks in the current folder.  Returns the empty text, or one line that
// says what is missing or wrong with name.
std::string findFrames(std::string_view name, FrameSet& set);

// The width and height a PNG file's header gives; 0 by 0 when it is none.
struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};
PictureSize pngSize(const std::string& file);

// The pictures kept are all of the size asked: the empty text, or one line
// that tells which is not and what to do.
std::string keptPicturesProblem(const FrameSet& set, PictureSize asked);

// Whether picture is newer than the scene file and the setup file.
bool pictureIsCurrent(const std::string& picture, const std::string& scene,
                      const std::string& setupFile);

}  // namespace torvex::cli
