// The animation from the frames' pictures, made by ffmpeg: a GIF that
// loops forever with a palette made from the frames, or an MP4 that
// browsers play.
#pragma once

#include <string>
#include <string_view>

#include "cli/render_frames.h"
#include "cli/render_signals.h"

namespace torvex::cli {

enum class AnimationKind { gif, mp4 };

struct AnimationResult {
    std::string file;       // "TRVX.gif"
    std::string problem{};  // empty when it was made
    bool interrupted = false;
};

// Makes NAME.gif or NAME.mp4 from every frame's picture at fps, under a
// partial name renamed when ffmpeg succeeds.  An end signal stops ffmpeg.
AnimationResult makeAnimation(const std::string& ffmpeg, const FrameSet& frames, AnimationKind kind,
                              int fps, SignalWatch& signals);

}  // namespace torvex::cli
