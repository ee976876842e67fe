// Several frames rendered by one run of POV-Ray, through its animation
// loop: that skips the wait of about 0.7 s with which each run of POV-Ray
// 3.7 starts and ends, and leaves about 0.25 s between the frames.
//
// A scene of the loop's own picks each frame's file by POV-Ray's
// frame_number and includes it in the version 2 language, as +MV2.0 reads
// a single frame (the pictures are the same); POV-Ray numbers the
// pictures it writes.  Its output, one log for the run, is parted into the
// frames' own logs where it announces each frame.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/render/frames.h"

namespace torvex::cli {

struct FrameLoop {
    std::string base;  // "TRVX003.loop": the first frame's base name, marked
    std::size_t count = 0;

    std::string scene() const { return base + ".pov"; }
    std::string log() const { return base + ".log"; }
    // What POV-Ray is told to write: it numbers each picture.
    std::string output() const { return base + ".partial.png"; }
    // The picture of the frame at index in the loop.
    std::string rendered(std::size_t index) const;
    // What a run of the loop cut short may leave besides its pictures.
    std::vector<std::string> leftovers() const;
};

// The loop of count frames from first on.
FrameLoop frameLoop(const Frame& first, std::size_t count);

// Writes the loop's scene, which renders the files given (the scene files,
// or their views), one a frame.  The empty text, or what went wrong.
std::string writeLoopScene(const FrameLoop& loop, const std::vector<std::string>& files);

// Parts the loop's log into the frames' logs: to each frame, from the line
// that starts it up to the next frame's; the first gets what came before
// too.  Frames the run never reached get no log.  The loop's log goes.
void partLoopLog(const FrameLoop& loop, const std::vector<std::string>& frameLogs);

}  // namespace torvex::cli
