// The animation from the frames' pictures, made by ffmpeg: a GIF that
// loops forever with a palette made from the frames, or an MP4 that
// browsers play.
#pragma once

#include <string>
#include <string_view>

#include "cli/render/frames.h"
#include "cli/render/signals.h"

namespace torvex::cli {

enum class AnimationKind { gif, mp4 };

struct AnimationResult {
    std::string file;       // "TRVX.gif"
    std::string problem{};  // empty when it was made
    bool interrupted = false;
    PictureSize size{};  // as the animation's stream has it
};

// The programs that make the animation and read it back.
struct AnimationTools {
    std::string ffmpeg;
    std::string ffprobe;
};

// Makes NAME.gif or NAME.mp4 from every frame's picture at fps, under a
// partial name.  ffmpeg's status alone does not tell that it wrote all of
// it (it ends with 0 when the disk ran full at its last write), so the
// partial file is read back, with ffprobe for its frames and, for the GIF,
// for its trailer, and renamed only when it is whole.  An end signal stops
// ffmpeg.
AnimationResult makeAnimation(const AnimationTools& tools, const FrameSet& frames,
                              AnimationKind kind, int fps, SignalWatch& signals);

}  // namespace torvex::cli
