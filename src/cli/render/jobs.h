// What the two ways of running the frames share: what they are given, how
// a frame that failed is told, and how the run ended.
#pragma once

#include <array>
#include <csignal>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "cli/render/frames.h"
#include "cli/render/options.h"
#include "cli/render/progress.h"
#include "cli/render/signals.h"

namespace torvex::cli {

struct RenderJobs {
    const FrameSet& frames;
    const RenderOptions& options;
    RenderProgress& progress;
    SignalWatch& signals;
    const PictureWish& wish;  // what each picture's record says
    // Told of each frame (an index into FrameSet::frames) whose picture
    // took its place.
    std::function<void(std::size_t)> placed{};
};

struct FrameFailure {
    std::size_t frame;   // index into FrameSet::frames
    std::string reason;  // "exit status 1", ...
};

struct RunOutcome {
    std::vector<FrameFailure> failures;
    bool interrupted = false;
    std::string problem;  // a failure of the run itself, not of a frame
};

// The signals that end a program which crashed, as against one that was
// stopped.  POV-Ray 3.7 now and then crashes on a frame it renders well the
// next time (seen while many frames ran at once on a loaded machine), so a
// frame whose ray tracer crashed is rendered once more before it counts as
// failed.
inline constexpr std::array crashSignals = {SIGILL, SIGABRT, SIGBUS, SIGFPE, SIGSEGV};

// Whether no new frame may start: the end was asked for, or a frame failed
// and the others need not go on.
bool runMustStop(const RenderJobs& jobs, const RunOutcome& outcome);

// Tells the frame's failure with POV-Ray's error lines from its log.
void reportFailure(const RenderJobs& jobs, const FrameFailure& failure);

// The lines of a ray tracer's log that tell what went wrong; its last
// lines when none says "error".
std::vector<std::string> errorLines(const std::string& logFile);

// Removes what a frame that ended without its picture left behind.
void removePartialFiles(const RenderJobs& jobs, const Frame& frame);

// Puts the frame's picture, rendered into the file rendered and read from
// it as bytes, in place with its record.  Returns the empty text, or why it
// could not.
std::string placePicture(const RenderJobs& jobs, const Frame& frame, const std::string& rendered,
                         std::string_view bytes);

// Why a frame whose ray tracer ended with a failure found no room for its
// picture, as a phrase; empty when the disk has room.
std::string noRoomForPicture(const RenderJobs& jobs);

}  // namespace torvex::cli
