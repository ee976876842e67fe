#include "cli/render/assembly.h"

#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "cli/render/disk_space.h"

#include "cli/render/jobs.h"
#include "cli/render/process.h"
#include "cli/render/steps.h"

namespace torvex::cli {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// ffmpeg's picture sequence: the base name, then the number with at least
// three digits, as the frames are named.  A "%" of the name stands for
// itself.
std::string picturePattern(const std::string& name) {
    std::string pattern;
    for (const char c : name) {
        pattern += c == '%' ? "%%" : std::string(1, c);
    }
    return "./" + pattern + "%03d.png";
}

Command ffmpegCommand(const FrameSet& frames, AnimationKind kind, int fps,
                      const std::string& output) {
    // Pictures of an older, longer run may follow the last frame.
    Command command = {"ffmpeg",
                       "-nostdin",
                       "-v",
                       "error",
                       "-y",
                       "-framerate",
                       std::to_string(fps),
                       "-start_number",
                       "0",
                       "-f",
                       "image2",
                       "-pattern_type",
                       "sequence",
                       "-i",
                       picturePattern(frames.name),
                       "-frames:v",
                       std::to_string(frames.frames.size())};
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

// Runs ffmpeg to its end, or stops it at an end signal; its wait status.
int runToEnd(pid_t pid, SignalWatch& signals, bool& interrupted) {
    int status = 0;
    int requestsSeen = 0;
    while (::waitpid(pid, &status, WNOHANG) != pid) {
        signals.wait(100ms);
        if (signals.endRequests() > requestsSeen) {
            requestsSeen = signals.endRequests();
            ::kill(pid, SIGTERM);
            interrupted = true;
        }
    }
    return status;
}

// The GIF's last byte: its trailer.
bool endsWithGifTrailer(const std::string& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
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
    result.size = back.size;
    std::string problem;
    if (kind == AnimationKind::gif && !endsWithGifTrailer(partial)) {
        problem = "it has no GIF trailer";
    }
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
    return spaceProblem(error ? 1 << 20 : picture * frames.frames.size());
}

}  // namespace

AnimationResult makeAnimation(const AnimationTools& tools, const FrameSet& frames,
                              AnimationKind kind, int fps, SignalWatch& signals) {
    const std::string extension = kind == AnimationKind::gif ? ".gif" : ".mp4";
    AnimationResult result{.file = frames.name + extension};
    const std::string partial = frames.name + ".partial" + extension;
    const std::string log = frames.name + extension + ".log";
    const pid_t pid = startProgram(tools.ffmpeg, ffmpegCommand(frames, kind, fps, partial), {log});
    if (pid < 0) {
        result.problem = std::string("cannot start ffmpeg: ") + std::strerror(errno) + "\n";
        return result;
    }
    const int status = runToEnd(pid, signals, result.interrupted);
    std::error_code error;
    if (result.interrupted) {
        fs::remove(partial, error);
        return result;
    }
    const bool ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const std::string notWhole = ended ? wholeProblem(tools, frames, kind, partial, result) : "";
    std::string cause;
    if (ended && notWhole.empty()) {
        fs::rename(partial, result.file, error);
        if (!error) {
            fs::remove(log, error);
            return result;
        }
        cause = "cannot rename " + partial + ": " + error.message();
    } else {
        cause = ended ? "ffmpeg ended well, but " + notWhole
                      : "ffmpeg ended with " + describeEnd(status);
    }
    fs::remove(partial, error);
    if (const std::string disk = diskProblem(frames); !disk.empty()) {
        cause += "; " + disk;
    }
    result.problem = "could not make " + result.file + ": " + cause + "; every frame is kept; " +
                     "its log is " + log + ":\n" + logLines(log);
    return result;
}

}  // namespace torvex::cli
