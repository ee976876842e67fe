// The animations made while the frames render: ffmpeg reads the pictures
// from a pipe, each as soon as it and those before it are in place, so
// that it has read and decoded all but the last when the last is done.
// Measured: the GIF of 36 heavy frames at 640x480 then took 1.1 s after
// the last frame, against 1.7 s from the files once all were done.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "cli/render/assembly.h"

namespace torvex::cli {

class AnimationStream {
  public:
    AnimationStream(const AnimationTools& tools, const FrameSet& frames,
                    const std::vector<AnimationKind>& kinds, int fps);
    // Stops ffmpeg and removes what it made, unless finished.
    ~AnimationStream();
    AnimationStream(const AnimationStream&) = delete;
    AnimationStream& operator=(const AnimationStream&) = delete;

    // Whether ffmpeg reads from the pipes: where they cannot be had, the
    // animations are made from the files once every frame is done.
    bool started() const { return !work_.pids.empty(); }
    // The picture of the frame (an index into FrameSet::frames) is in place.
    void pictureReady(std::size_t frame);
    // Once every picture is ready: the animations, read back, under their
    // partial names.  An end signal stops ffmpeg.
    std::vector<AnimationResult> finish(SignalWatch& signals);

  private:
    // Sends the pictures in frame order as they are ready; the feeder's
    // thread.
    void feed();

    AnimationTools tools_;
    const FrameSet& frames_;
    std::vector<int> writeEnds_;
    AnimationsAtWork work_;
    std::mutex mutex_;
    std::condition_variable readiness_;
    std::vector<bool> ready_;
    bool abandoned_ = false;
    bool finished_ = false;
    std::thread feeder_;
};

}  // namespace torvex::cli
