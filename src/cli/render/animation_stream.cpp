/*
 * Feeds finished pictures to running ffmpeg processes through one pipe each, on a thread of its
 * own. pictureReady() may report frames in any order; feed() waits for each in turn, so the pipes
 * get them in frame order. The mutex guards ready_ and abandoned_, while the write ends belong to
 * the feeder once it runs. Either finish() collects the results or the destructor kills ffmpeg and
 * drops them.
 */
#include "cli/render/animation_stream.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "cli/render/whole_files.h"

namespace torvex::cli {

AnimationStream::AnimationStream(const AnimationTools& tools, const FrameSet& frames,
                                 const std::vector<AnimationKind>& kinds, int fps)
    : tools_(tools), frames_(frames), ready_(frames.frames.size(), false) {
    std::vector<int> readEnds;
    for (std::size_t at = 0; at < kinds.size(); ++at) {
        int ends[2] = {-1, -1};
        // Closed on exec, so that no ffmpeg inherits the write end of a pipe: it would then wait
        // for an end of input that does not come.
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            break;
        }
        readEnds.push_back(ends[0]);
        writeEnds_.push_back(ends[1]);
    }
    if (readEnds.size() == kinds.size()) {
        work_ = startAnimations(tools, frames, kinds, fps, readEnds);
    }
    // The children have their own copies by now. With the read end closed here, a write fails once
    // its ffmpeg is gone instead of blocking on a full pipe.
    for (const int fd : readEnds) {
        ::close(fd);
    }
    if (!started()) {
        for (const int fd : writeEnds_) {
            ::close(fd);
        }
        writeEnds_.clear();
    }
    feeder_ = std::thread([this] { feed(); });
}

AnimationStream::~AnimationStream() {
    {
        const std::lock_guard lock(mutex_);
        abandoned_ = true;
    }
    readiness_.notify_all();
    if (!finished_) {
        // A write to a pipe whose ffmpeg ended fails at once.
        for (const pid_t pid : work_.pids) {
            if (pid > 0) {
                ::kill(pid, SIGKILL);
            }
        }
    }
    // Joined only after the kill, as the feeder may be stuck writing to an ffmpeg that reads no
    // more.
    if (feeder_.joinable()) {
        feeder_.join();
    }
    for (const pid_t pid : work_.pids) {
        if (pid > 0) {
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
    }
    if (!finished_) {
        for (const AnimationResult& result : work_.results) {
            dropAnimation(result);
        }
    }
}

void AnimationStream::pictureReady(std::size_t frame) {
    {
        const std::lock_guard lock(mutex_);
        ready_[frame] = true;
    }
    readiness_.notify_all();
}

void AnimationStream::feed() {
    for (std::size_t frame = 0; frame < frames_.frames.size(); ++frame) {
        {
            std::unique_lock lock(mutex_);
            readiness_.wait(lock, [&] { return ready_[frame] || abandoned_; });
            if (abandoned_) {
                break;
            }
        }
        const std::string picture = wholeFile(frames_.frames[frame].picture());
        for (int& fd : writeEnds_) {
            // A failed write gives up this pipe only; the other animation still gets its pictures.
            if (fd >= 0 && !writeAll(fd, picture)) {
                ::close(fd);
                fd = -1;
            }
        }
    }
    for (const int fd : writeEnds_) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

std::vector<AnimationResult> AnimationStream::finish(SignalWatch& signals) {
    {
        // Every picture is in place by now, whoever placed it.
        const std::lock_guard lock(mutex_);
        ready_.assign(ready_.size(), true);
    }
    readiness_.notify_all();
    // The feeder closes the pipes as it ends, and ffmpeg needs that end of input to complete its
    // file, so it is joined before the processes are waited for.
    feeder_.join();
    finished_ = true;
    return finishAnimations(tools_, frames_, work_, signals);
}

}  // namespace torvex::cli
