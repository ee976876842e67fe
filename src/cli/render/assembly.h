// The animation from the frames' pictures, made by ffmpeg: a GIF that
// loops forever with a palette made from the frames, or an MP4 that
// browsers play.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/render/frames.h"
#include "cli/render/signals.h"

namespace torvex::cli {

enum class AnimationKind { gif, mp4 };

struct AnimationResult {
    std::string file;       // "TRVX.gif"
    std::string partial{};  // where it is made, whole when there is no problem
    std::string log{};      // ffmpeg's messages
    std::string problem{};  // empty when it was made
    bool interrupted = false;
    PictureSize size{};  // as the animation's stream has it
};

// The programs that make the animation and read it back.
struct AnimationTools {
    std::string ffmpeg;
    std::string ffprobe;
};

// Makes NAME.gif and NAME.mp4, those of kinds, from every frame's picture
// at fps, side by side, each under a partial name.  ffmpeg's status alone
// does not tell that it wrote all of it (it ends with 0 when the disk ran
// full at its last write), so each partial file is read back, with
// ffprobe for its frames and, for the GIF, for its trailer; none takes its
// name yet.  An end signal stops ffmpeg.
std::vector<AnimationResult> makeAnimations(const AnimationTools& tools, const FrameSet& frames,
                                            const std::vector<AnimationKind>& kinds, int fps,
                                            SignalWatch& signals);

// ffmpeg at work on each of the animations asked.
struct AnimationsAtWork {
    std::vector<AnimationKind> kinds;
    std::vector<AnimationResult> results{};
    std::vector<pid_t> pids{};  // -1 where it did not start, or was waited for
};

// Starts ffmpeg for each kind, reading the pictures from their files, or,
// where pipes has a read end for it, from that pipe, one after the other.
AnimationsAtWork startAnimations(const AnimationTools& tools, const FrameSet& frames,
                                 const std::vector<AnimationKind>& kinds, int fps,
                                 const std::vector<int>& pipes);

// Waits for them to end (an end signal stops them) and reads back what they
// made, under the partial names.
std::vector<AnimationResult> finishAnimations(const AnimationTools& tools, const FrameSet& frames,
                                              AnimationsAtWork& work, SignalWatch& signals);

// Gives an animation made whole its name.  Returns false, with the
// problem set, when it cannot.
bool nameAnimation(const FrameSet& frames, AnimationResult& made);

// Removes what was made of an animation that is not to take its name.
void dropAnimation(const AnimationResult& made);

}  // namespace torvex::cli
