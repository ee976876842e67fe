/*
 * Runs one ffmpeg per animation and decides whether what it wrote is whole. startAnimations()
 * launches them side by side, finishAnimations() waits and reads each partial file back, and
 * nameAnimation() or dropAnimation() settles what becomes of it. makeAnimations() is the two first
 * steps in one, with the pictures read from their files. Kinds, results and process ids are kept
 * in step by index throughout.
 */
#include "cli/render/assembly.h"

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "cli/render/disk_space.h"

#include "cli/render/jobs.h"
#include "cli/render/process.h"
#include "cli/render/steps.h"

namespace torvex::cli {

namespace {

namespace fs = std::filesystem;

// ffmpeg's picture sequence: the base name, then the number with at least
// three digits, as the frames are named.  A "%" of the name stands for
// itself.
std::string picturePattern(const std::string& name) {
    std::string pattern;
    for (const char c : name) {
        pattern += c == '%' ? "%%" : std::string(1, c);
    }
    // The leading "./" keeps a name that starts with a hyphen from being read as an option.
    return "./" + pattern + "%03d.png";
}

// From the pictures' files, or from a pipe that brings them one after the
// other.
Command ffmpegCommand(const FrameSet& frames, AnimationKind kind, int fps,
                      const std::string& output, bool fromPipe) {
    Command command = {"ffmpeg",     "-nostdin",         "-v", "error", "-y",
                       "-framerate", std::to_string(fps)};
    if (fromPipe) {
        // The pipe carries PNG files back to back, and "-" makes ffmpeg read them from its
        // standard input, which startAnimations() connects to the pipe.
        command.insert(command.end(), {"-f", "image2pipe", "-i", "-"});
    } else {
        command.insert(command.end(), {"-start_number", "0", "-f", "image2", "-pattern_type",
                                       "sequence", "-i", picturePattern(frames.name)});
    }
    // Pictures of an older, longer run may follow the last frame.
    command.insert(command.end(), {"-frames:v", std::to_string(frames.frames.size())});
    // The pictures are needed twice, once to collect the palette and once to be drawn with it,
    // hence the split. The palette is known only after the last picture, so the second branch has
    // to hold the decoded pictures until then; animateWhileRendering() in command.cpp reckons with
    // that memory.
    if (kind == AnimationKind::gif) {
        command.insert(command.end(),
                       {"-vf", "split[a][b];[a]palettegen[p];[b][p]paletteuse", "-loop", "0"});
    } else {
        // H.264 in yuv420p, which browsers play, needs even sides.
        command.insert(command.end(), {"-vf", "pad=ceil(iw/2)*2:ceil(ih/2)*2", "-c:v", "libx264",
                                       "-pix_fmt", "yuv420p", "-movflags", "+faststart"});
    }
    command.push_back("./" + output);
    return command;
}

// Runs the ffmpegs to their end, or stops them at an end signal; their
// wait statuses.
std::vector<int> runToEnd(const std::vector<pid_t>& pids, SignalWatch& signals, bool& interrupted) {
    std::vector<int> statuses(pids.size(), 0);
    std::vector<bool> ended(pids.size());
    for (std::size_t at = 0; at < pids.size(); ++at) {
        // One that did not start counts as ended. Its id of -1 must not reach waitpid(), where it
        // would mean any child and could take the status of a ray tracer still ending.
        ended[at] = pids[at] < 0;
    }
    int requestsSeen = 0;
    while (true) {
        for (std::size_t at = 0; at < pids.size(); ++at) {
            // WNOHANG returns 0 while the process runs, so one slow ffmpeg does not keep the
            // others, or a signal, from being noticed. A status is collected once, after which the
            // id may belong to another process.
            if (!ended[at] && ::waitpid(pids[at], &statuses[at], WNOHANG) == pids[at]) {
                ended[at] = true;
            }
        }
        if (std::ranges::find(ended, false) == ended.end()) {
            return statuses;
        }
        signals.wait(longestWait);
        // Compared with the count already handled, so each further request sends one more SIGTERM,
        // not one per turn of the loop. The loop still goes on until all have ended, and
        // interrupted holds even if they then end well.
        if (signals.endRequests() > requestsSeen) {
            requestsSeen = signals.endRequests();
            for (std::size_t at = 0; at < pids.size(); ++at) {
                if (!ended[at]) {
                    ::kill(pids[at], SIGTERM);
                }
            }
            interrupted = true;
        }
    }
}

// The GIF's last byte: its trailer.
bool endsWithGifTrailer(const std::string& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    // Opened at its end, so the position is the file's size; an empty file has no last byte to go
    // back to.
    if (!in || in.tellg() < 1) {
        return false;
    }
    in.seekg(-1, std::ios::end);
    return in.get() == 0x3b;
}

struct ReadBack {
    PictureSize size{};
    long frames = -1;  // -1: unreadable
};

// The first video stream's size and the frames ffprobe decodes from it.
ReadBack readBack(const std::string& ffprobe, const std::string& file) {
    const std::optional<std::string> text =
        programOutput(ffprobe, {"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                                "-show_entries", "stream=width,height,nb_read_frames", "-of",
                                "csv=p=0", "./" + file});
    ReadBack back;
    // Expects a line such as "640,480,36". When fewer than three numbers are read, a fresh
    // ReadBack is returned, since the scan may have filled in the size already while the file
    // still counts as unreadable.
    if (!text || std::sscanf(text->c_str(), "%d,%d,%ld", &back.size.width, &back.size.height,
                             &back.frames) != 3) {
        return {};
    }
    return back;
}

// Why the animation ffmpeg wrote is not whole; empty when it is.
std::string wholeProblem(const AnimationTools& tools, const FrameSet& frames, AnimationKind kind,
                         const std::string& partial, AnimationResult& result) {
    const ReadBack back = readBack(tools.ffprobe, partial);
    // Kept even if a problem is found below; reportAnimation() later compares it with the size of
    // the pictures.
    result.size = back.size;
    std::string problem;
    if (kind == AnimationKind::gif && !endsWithGifTrailer(partial)) {
        problem = "it has no GIF trailer";
    }
    // The count must match exactly: a file cut short can still open and play. Both problems may be
    // told at once, as in "it has no GIF trailer, and 35 of its 36 frames can be read".
    if (back.frames != static_cast<long>(frames.frames.size())) {
        problem +=
            (problem.empty() ? "" : ", and ") +
            (back.frames < 0 ? std::string("ffprobe can read no frame of it")
                             : std::to_string(back.frames) + " of its " +
                                   std::to_string(frames.frames.size()) + " frames can be read");
    }
    return problem;
}

std::string logLines(const std::string& log) {
    std::string text;
    for (const std::string& line : errorLines(log)) {
        text += "    " + line + "\n";
    }
    return text;
}

// Room for the animation once more, as a check of the disk.
std::string diskProblem(const FrameSet& frames) {
    std::error_code error;
    const std::uintmax_t picture = fs::file_size(frames.frames.front().picture(), error);
    // The first picture stands for all of them: 36 frames of 400,000 bytes ask for 14,400,000.
    // Where its size cannot be read, 1 MiB is asked for instead.
    return spaceProblem(error ? 1 << 20 : picture * frames.frames.size());
}

// The problem of an animation that could not be made, with ffmpeg's log.
void failed(const FrameSet& frames, AnimationResult& result, std::string cause) {
    std::error_code error;
    // Removed before the disk is checked, so the room it took is already given back. The log
    // stays, because the problem's text sends the reader to it.
    fs::remove(result.partial, error);
    if (const std::string disk = diskProblem(frames); !disk.empty()) {
        cause += "; " + disk;
    }
    result.problem = "could not make " + result.file + ": " + cause + "; every frame is kept; " +
                     "its log is " + result.log + ":\n" + logLines(result.log);
}

}  // namespace

AnimationsAtWork startAnimations(const AnimationTools& tools, const FrameSet& frames,
                                 const std::vector<AnimationKind>& kinds, int fps,
                                 const std::vector<int>& pipes) {
    // A failed start still gets its entry in results and pids, so that the same index means the
    // same animation in all three lists.
    AnimationsAtWork work{.kinds = kinds};
    for (std::size_t at = 0; at < kinds.size(); ++at) {
        const std::string extension = kinds[at] == AnimationKind::gif ? ".gif" : ".mp4";
        AnimationResult& result = work.results.emplace_back(AnimationResult{
            .file = frames.name + extension,
            .partial = frames.name + ".partial" + extension,
            .log = frames.name + extension + ".log",
        });
        const bool fromPipe = at < pipes.size();
        const pid_t pid = startProgram(
            tools.ffmpeg, ffmpegCommand(frames, kinds[at], fps, result.partial, fromPipe),
            {.logFile = result.log, .inputFd = fromPipe ? pipes[at] : -1});
        if (pid < 0) {
            // Ends with a line end, as the texts of failed() do, because assemble() prints a
            // problem without adding one.
            result.problem = std::string("cannot start ffmpeg: ") + std::strerror(errno) + "\n";
        }
        work.pids.push_back(pid);
    }
    return work;
}

std::vector<AnimationResult> finishAnimations(const AnimationTools& tools, const FrameSet& frames,
                                              AnimationsAtWork& work, SignalWatch& signals) {
    bool interrupted = false;
    const std::vector<int> statuses = runToEnd(work.pids, signals, interrupted);
    for (std::size_t at = 0; at < work.results.size(); ++at) {
        AnimationResult& result = work.results[at];
        // Its problem was set when the start failed and is passed on as it is.
        if (work.pids[at] < 0) {
            continue;
        }
        // Marked at once, so that the destructor of AnimationStream neither signals nor waits for
        // an id the system may have given to another process.
        work.pids[at] = -1;  // waited for
        // Applies to every animation that was started, even one that had ended well before the
        // signal came; its log is left for dropAnimation().
        if (interrupted) {
            std::error_code error;
            fs::remove(result.partial, error);
            result.interrupted = true;
            continue;
        }
        const int status = statuses[at];
        const bool ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // Only a file from an ffmpeg that ended with 0 is worth reading back; for the others the
        // status is the cause told.
        const std::string notWhole =
            ended ? wholeProblem(tools, frames, work.kinds[at], result.partial, result) : "";
        if (!ended || !notWhole.empty()) {
            failed(frames, result,
                   ended ? "ffmpeg ended well, but " + notWhole
                         : "ffmpeg ended with " + describeEnd(status));
        }
    }
    return work.results;
}

std::vector<AnimationResult> makeAnimations(const AnimationTools& tools, const FrameSet& frames,
                                            const std::vector<AnimationKind>& kinds, int fps,
                                            SignalWatch& signals) {
    // Without pipes, each ffmpeg reads the picture files, so every frame must be in place before
    // this call.
    AnimationsAtWork work = startAnimations(tools, frames, kinds, fps, {});
    return finishAnimations(tools, frames, work, signals);
}

bool nameAnimation(const FrameSet& frames, AnimationResult& made) {
    std::error_code error;
    // Both names are in the same folder, so the rename replaces an animation of an earlier run in
    // one step, and a viewer finds either the old file or the new one.
    fs::rename(made.partial, made.file, error);
    if (error) {
        failed(frames, made, "cannot rename " + made.partial + ": " + error.message());
        return false;
    }
    fs::remove(made.log, error);
    return true;
}

void dropAnimation(const AnimationResult& made) {
    // The error is taken and ignored: a file that is already gone is as good as removed.
    std::error_code error;
    fs::remove(made.partial, error);
    fs::remove(made.log, error);
}

}  // namespace torvex::cli
