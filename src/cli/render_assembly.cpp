/*
 * Has ffmpeg turn the numbered pictures into one animation, as a child process that an end signal
 * can stop. makeAnimation starts it with a partial output name and a log, runToEnd waits for it,
 * and the wait status together with the interrupted flag decides what follows: rename, or removal
 * and an error text from the log. The SignalWatch belongs to the caller, so end requests counted
 * before the call stop ffmpeg as well.
 */
#include "cli/render_assembly.h"

#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli/render_jobs.h"
#include "cli/render_process.h"
#include "cli/render_steps.h"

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
        // Doubling keeps ffmpeg from reading a "%" as a number's place: "a%b" gives
        // "./a%%b%03d.png".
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
    // The GIF filter splits the pictures in two streams, since palettegen must see them all before
    // paletteuse can draw with the palette. For the MP4, the padding makes 801x600 into 802x600
    // and leaves even sides alone.
    if (kind == AnimationKind::gif) {
        command.insert(command.end(),
                       {"-vf", "split[a][b];[a]palettegen[p];[b][p]paletteuse", "-loop", "0"});
    } else {
        // H.264 in yuv420p, which browsers play, needs even sides.
        command.insert(command.end(), {"-vf", "pad=ceil(iw/2)*2:ceil(ih/2)*2", "-c:v", "libx264",
                                       "-pix_fmt", "yuv420p", "-movflags", "+faststart"});
    }
    // The "./" keeps a name that begins with a dash from being taken for an option.
    command.push_back("./" + output);
    return command;
}

// Runs ffmpeg to its end, or stops it at an end signal; its wait status.
int runToEnd(pid_t pid, SignalWatch& signals, bool& interrupted) {
    int status = 0;
    int requestsSeen = 0;
    // waitpid must not block here, or an end signal would go unnoticed until ffmpeg was done.
    while (::waitpid(pid, &status, WNOHANG) != pid) {
        signals.wait(100ms);
        // Each later request sends SIGTERM again; several within one wait send it once.
        if (signals.endRequests() > requestsSeen) {
            requestsSeen = signals.endRequests();
            ::kill(pid, SIGTERM);
            interrupted = true;
        }
    }
    return status;
}

}  // namespace

AnimationResult makeAnimation(const std::string& ffmpeg, const FrameSet& frames, AnimationKind kind,
                              int fps, SignalWatch& signals) {
    const std::string extension = kind == AnimationKind::gif ? ".gif" : ".mp4";
    AnimationResult result{.file = frames.name + extension};
    // The extension stays last, as ffmpeg chooses the output format by it: "TRVX.partial.gif".
    const std::string partial = frames.name + ".partial" + extension;
    const std::string log = frames.name + extension + ".log";
    const pid_t pid = startProgram(ffmpeg, ffmpegCommand(frames, kind, fps, partial), {log});
    if (pid < 0) {
        result.problem = std::string("cannot start ffmpeg: ") + std::strerror(errno);
        return result;
    }
    const int status = runToEnd(pid, signals, result.interrupted);
    std::error_code error;
    // WEXITSTATUS has a meaning only after WIFEXITED. An interrupted run does not count as made,
    // whatever its status.
    if (!result.interrupted && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        // An animation of an earlier run stays in place until this moment.
        fs::rename(partial, result.file, error);
        if (!error) {
            fs::remove(log, error);
            return result;
        }
    }
    fs::remove(partial, error);
    // An interruption leaves problem empty; the caller tells it by the flag.
    if (!result.interrupted) {
        result.problem = "ffmpeg could not make " + result.file + " (" + describeEnd(status) +
                         "); its log is " + log + ":\n";
        for (const std::string& line : errorLines(log)) {
            result.problem += "    " + line + "\n";
        }
    }
    return result;
}

}  // namespace torvex::cli
