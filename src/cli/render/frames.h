// The frames of NAME as torvex make and MAKE write them, and which of them
// still need rendering.
//
// The animation is exactly the frames of the run that wrote the setup file.
// That run wrote the setup file first and then its frames 0 to F-1, so they
// are not older than the setup file; frames of an earlier, longer run that
// it did not overwrite are older, and are left out (and left on disk).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/render/picture_record.h"
#include "spiral/params.h"

namespace torvex::cli {

struct Frame {
    std::string base;         // "TRVX000": the scene file's name without its extension
    std::string scene;        // "TRVX000.pov"
    std::string sceneTime{};  // its modification time when the frames were found

    std::string picture() const { return base + ".png"; }
    // Where the ray tracer writes, renamed to picture() when it succeeds.
    std::string partialPicture() const { return base + ".partial.png"; }
    std::string log() const { return base + ".log"; }
    // The scene seen through the render's own camera, when it has one.
    std::string view() const { return base + ".view.pov"; }
};

struct FrameSet {
    std::string name;  // as the files have it: upper case
    OutputFormat format = outputPov;
    std::string setupFile;
    std::string setupTime;  // its modification time when the frames were found
    // Frame 0 to F-1; frame F would be frame 0 again, so they loop.
    std::vector<Frame> frames;
    // Scene files numbered F and on, older than the setup file: what an
    // earlier MAKE of the name left, not part of the animation.
    std::vector<std::string> leftOut;
    // Whether each frame is rendered through its view() file.
    bool throughViews = false;
    // The indexes of the frames this run renders, in frame order.
    std::vector<std::size_t> toRender;
};

// A reason a run cannot go on, with its exit status.
struct Refusal {
    int status = 0;  // 0: none
    std::string message{};
};

// Looks in the current folder for the files of fileName (a name as the
// files have it).  Returns the refusal when it has no frames here, or when
// the run that wrote the setup file left a frame out.
Refusal findFrames(std::string_view fileName, FrameSet& set);

// The width and height a PNG file's header gives; 0 by 0 when it is none.
struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};
PictureSize pngSize(const std::string& file);
std::string sizeText(PictureSize size);  // "640x480"

// What a picture rendered now is: its record, but for the times.
struct PictureWish {
    std::string size{};  // empty where the scene files choose it (Vivid)
    std::string quality{};
    std::string camera{};
};

// The record a picture of the frame rendered now gets.
PictureRecord recordFor(const FrameSet& set, const Frame& frame, const PictureWish& wish);

enum class PictureState {
    none,       // missing, or not of the scene and setup file as they are
    current,    // of them, and rendered as wished
    otherwise,  // of them, but at another size, quality or camera
};

// A frame's picture as it was found.
struct KeptPicture {
    PictureState state = PictureState::none;
    std::optional<PictureRecord> record{};  // nothing when it has none
};

// Each frame's picture, by frame, as the files are now: each picture and
// scene file looked at once, and the setup file once for them all.
std::vector<KeptPicture> keptPictures(const FrameSet& set, const PictureWish& wish);

}  // namespace torvex::cli
