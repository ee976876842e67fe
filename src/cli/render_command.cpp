/*
 * Takes a render from its arguments to the finished animation. renderCommand parses them, prepare
 * fills a Preparation or gives the status that ends the run, and render has the frames made, here
 * or on the hosts, before assemble calls ffmpeg for each animation asked. From prepare on, the
 * process stands in the folder of --dir, and the frames' file names are relative to it. A step
 * that returns 0 lets the next one start; another status goes up unchanged as the command's
 * result.
 */
#include "cli/render_command.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "cli/arguments.h"
#include "cli/progress_line.h"
#include "cli/render_assembly.h"
#include "cli/render_frames.h"
#include "cli/render_hosts.h"
#include "cli/render_local.h"
#include "cli/render_options.h"
#include "cli/render_process.h"
#include "cli/render_steps.h"
#include "cli/usage.h"

namespace torvex::cli {

namespace {

namespace fs = std::filesystem;

constexpr int failedStatus = 1;

// Messages go to stderr; here only the help text goes to stdout.
void say(const std::string& message) {
    std::fprintf(stderr, "torvex render: %s\n", message.c_str());
}

int fail(int status, const std::string& message) {
    say(message);
    return status;
}

// Where the user finds a file of the frames' folder, from where they stand.
std::string shownPath(const RenderOptions& options, const std::string& file) {
    // After prepare the process stands in --dir, but the user does not: with --dir out, TRVX.gif
    // is shown as out/TRVX.gif.
    return options.dir.empty() ? file : (fs::path(options.dir) / file).string();
}

// Everything a run needs before it starts, found first so that a missing
// piece stops it before any frame is touched.
struct Preparation {
    FrameSet frames;
    // Program names with the paths found for them; with --hosts, render relies on "parallel" being
    // among them.
    ProgramPaths programs;
    // Stays empty without --hosts.
    std::vector<HostLogin> hosts;
};

std::string missingProgram(const NeededProgram& program, const FrameSet& frames) {
    // An empty package is taken to mean the Vivid renderer, for which there is no install command
    // to offer.
    if (program.package.empty()) {
        return "no Vivid renderer is installed (no \"vivid\" on the PATH), and " +
               frames.setupFile + " and its frames are Vivid's; \"torvex make --format pov\" " +
               "writes scene files that POV-Ray renders";
    }
    return std::string(program.name) + " is not installed (not on the PATH); Debian's package " +
           std::string(program.package) + " has it: sudo apt-get install " +
           std::string(program.package);
}

// The programs this machine runs: the ray tracer's, or with --hosts GNU
// parallel, rsync and ssh, the hosts having the ray tracer.
std::vector<NeededProgram> localPrograms(const RenderOptions& options, SceneFormat format) {
    if (!options.hosts.empty()) {
        return {{"parallel", "parallel"}, {"rsync", "rsync"}, {"ssh", "openssh-client"}};
    }
    return renderPrograms(format);
}

// Returns the empty text, or what stops the run.
std::string findPrograms(const RenderOptions& options, Preparation& preparation) {
    for (const NeededProgram& program : localPrograms(options, preparation.frames.format)) {
        const std::optional<std::string> path = findProgram(program.name);
        if (!path) {
            // The first program missing ends the search, so a message names one at a time.
            return missingProgram(program, preparation.frames);
        }
        preparation.programs.emplace(std::string(program.name), *path);
    }
    return {};
}

// Whether files can be made in the current folder; the reason when not.
std::string folderProblem(const RenderOptions& options) {
    // Really makes a file, since permission bits alone do not tell of a read-only file system.
    // mkstemp puts the name it chose in place of the X's, so probe then holds the file to unlink.
    std::string probe = ".torvex-render-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        const std::string folder = options.dir.empty() ? "the current folder" : options.dir;
        return "cannot write into " + folder + ": " + std::strerror(errno);
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

// Returns the exit status when the run cannot start, else 0.
int prepare(RenderOptions& options, Preparation& preparation) {
    // The host list is read before the change of folder, so that a relative path to it counts from
    // where the user started.
    if (!options.hosts.empty()) {
        if (const std::string problem =
                readHostList(options.hosts, defaultSshCommand(), preparation.hosts);
            !problem.empty()) {
            return refuse(problem);
        }
    }
    // findFrames and the folder's probe below work in the current folder, so this has to come
    // before them.
    if (!options.dir.empty() && ::chdir(options.dir.c_str()) != 0) {
        return refuse("--dir " + options.dir + ": " + std::strerror(errno));
    }
    if (const std::string problem = findFrames(options.name, preparation.frames);
        !problem.empty()) {
        return fail(usageStatus, problem);
    }
    // Where the options do not set the size, there is nothing to hold the kept pictures against.
    if (takesSizeAndQuality(preparation.frames.format)) {
        if (const std::string problem =
                keptPicturesProblem(preparation.frames, {options.width, options.height});
            !problem.empty()) {
            return fail(usageStatus, problem);
        }
    }
    // Comes after findFrames, because the frames' format decides which ray tracer to look for.
    if (const std::string problem = findPrograms(options, preparation); !problem.empty()) {
        return fail(usageStatus, problem);
    }
    if (const std::string problem = folderProblem(options); !problem.empty()) {
        return fail(failedStatus, problem);
    }
    if (!options.hosts.empty()) {
        if (const std::string problem = runFolderProblem(); !problem.empty()) {
            return fail(failedStatus, problem);
        }
    }
    return 0;
}

// The text reads, for example, "TRVX: rendering 12 of 36 frames at 800x600, 4 at a time".
void reportStart(const RenderOptions& options, const FrameSet& frames) {
    const std::size_t total = frames.frames.size();
    const std::size_t toRender = frames.toRender.size();
    std::string text = frames.name + ": ";
    if (toRender == 0) {
        text += "all " + std::to_string(total) + " frames are rendered already";
    } else {
        text +=
            "rendering " + std::to_string(toRender) + " of " + std::to_string(total) + " frames";
        if (takesSizeAndQuality(frames.format)) {
            text += " at " + std::to_string(options.width) + "x" + std::to_string(options.height);
        }
        if (options.hosts.empty()) {
            // With 8 slots and 3 frames left, only 3 can run at once, and so it says 3.
            text += ", " + std::to_string(std::min(jobSlots(options), static_cast<int>(toRender))) +
                    " at a time";
        } else {
            text += " on the hosts of " + options.hosts;
        }
    }
    say(text);
}

// "TRVX003.pov, TRVX007.pov"
std::string failedNames(const FrameSet& frames, const RunOutcome& outcome) {
    std::string names;
    for (const FrameFailure& failure : outcome.failures) {
        // failure.frame counts within all frames of the set, not within toRender.
        names += (names.empty() ? "" : ", ") + frames.frames[failure.frame].scene;
    }
    return names;
}

// Looks at the pictures on disk instead of the run's outcome, so those of earlier runs count too,
// and the number holds after an interrupted run.
std::size_t picturesInPlace(const FrameSet& frames) {
    std::size_t count = 0;
    for (const Frame& frame : frames.frames) {
        count += pictureIsCurrent(frame.picture(), frame.scene, frames.setupFile) ? 1 : 0;
    }
    return count;
}

// Returns the exit status when the run did not render every frame, else 0.
int reportRun(const FrameSet& frames, const RunOutcome& outcome, int endSignal) {
    const std::string rendered = std::to_string(picturesInPlace(frames)) + " of " +
                                 std::to_string(frames.frames.size()) + " frames rendered";
    // Asked first, so a stopped run is reported as interrupted even when it also has a problem or
    // failures.
    if (outcome.interrupted) {
        say("interrupted: " + rendered +
            "; no partial picture left; running the same command again renders the rest");
        // The shell's convention for an end by signal: SIGINT, 2, gives 130 and SIGTERM, 15, gives
        // 143.
        return 128 + endSignal;
    }
    if (!outcome.problem.empty()) {
        return fail(failedStatus, outcome.problem + "; " + rendered);
    }
    if (!outcome.failures.empty()) {
        // Failed frames end the run here, since an animation needs the picture of every frame.
        return fail(failedStatus, std::to_string(outcome.failures.size()) +
                                      (outcome.failures.size() == 1 ? " frame" : " frames") +
                                      " failed (" + failedNames(frames, outcome) + "); " +
                                      rendered + "; no animation made");
    }
    return 0;
}

std::vector<AnimationKind> animationsAsked(const RenderOptions& options) {
    std::vector<AnimationKind> kinds;
    // The GIF is the default: no option gives the GIF, --mp4 alone the MP4, and both options the
    // GIF and then the MP4.
    if (options.gif || !options.mp4) {
        kinds.push_back(AnimationKind::gif);
    }
    if (options.mp4) {
        kinds.push_back(AnimationKind::mp4);
    }
    return kinds;
}

void reportAnimation(const RenderOptions& options, const FrameSet& frames,
                     const AnimationResult& made) {
    // The size comes from the first frame's picture, as the options do not set it for every
    // format. The set must hold at least one frame.
    const PictureSize size = pngSize(frames.frames.front().picture());
    std::error_code error;
    // A size that cannot be read is shown as 0 bytes and does not fail the run.
    const std::uintmax_t bytes = fs::file_size(made.file, error);
    // The cast keeps the fraction: 40 frames at 25 fps last 1.6 seconds, not 1.
    const double seconds = static_cast<double>(frames.frames.size()) / options.fps;
    std::fprintf(stderr, "torvex render: made %s: %dx%d, %zu frames, %s at %d fps, %s\n",
                 shownPath(options, made.file).c_str(), size.width, size.height,
                 frames.frames.size(), formatDuration(seconds).c_str(), options.fps,
                 formatBytes(error ? 0 : bytes).c_str());
}

// Returns the exit status.
int assemble(const RenderOptions& options, const FrameSet& frames, SignalWatch& signals) {
    // Looked for when the frames are done, so that a missing ffmpeg costs no rendered picture.
    const std::optional<std::string> ffmpeg = findProgram("ffmpeg");
    if (!ffmpeg) {
        return fail(failedStatus,
                    "all " + std::to_string(frames.frames.size()) + " frames are rendered, but " +
                        "ffmpeg, which makes the animation, is not installed: install Debian's " +
                        "package ffmpeg (sudo apt-get install ffmpeg) and run the same command " +
                        "again");
    }
    // The first animation that fails or is interrupted ends the loop; one made before it stays.
    for (const AnimationKind kind : animationsAsked(options)) {
        const AnimationResult made = makeAnimation(*ffmpeg, frames, kind, options.fps, signals);
        if (made.interrupted) {
            say("interrupted while making " + made.file +
                "; every frame is rendered: running the same command again makes it");
            return 128 + signals.endSignal();
        }
        if (!made.problem.empty()) {
            // The problem text ends its own lines, so it is printed without say(), which would add
            // another line break.
            std::fprintf(stderr, "torvex render: %s", made.problem.c_str());
            return failedStatus;
        }
        reportAnimation(options, frames, made);
    }
    return 0;
}

int render(const RenderOptions& options, const Preparation& preparation) {
    const FrameSet& frames = preparation.frames;
    reportStart(options, frames);
    // One watch serves the rendering and the animation, so a signal caught in either is still
    // known when the exit status is made.
    SignalWatch signals;
    // With every picture current, only the rendering is skipped; the animation is made again.
    if (!frames.toRender.empty()) {
        const auto total = static_cast<int>(frames.frames.size());
        // The progress starts at the frames already done: with 10 of 36 to render, at 26.
        RenderProgress progress(stderrIsTerminal(), total,
                                total - static_cast<int>(frames.toRender.size()));
        const RenderJobs jobs{frames, options, progress, signals};
        const RunOutcome outcome =
            options.hosts.empty()
                ? renderLocally(jobs, preparation.programs)
                : renderOnHosts(jobs, preparation.programs.at("parallel"), preparation.hosts);
        // Cleared before the report, so that its message does not land on the progress line.
        progress.clear();
        if (const int status = reportRun(frames, outcome, signals.endSignal()); status != 0) {
            return status;
        }
    }
    return assemble(options, frames, signals);
}

}  // namespace

int renderCommand(std::span<const std::string_view> args) {
    RenderOptions options;
    if (const std::string error = parseRenderOptions(args, options); !error.empty()) {
        return refuse(error);
    }
    // Answered before prepare, so help needs no frames, programs or hosts.
    if (options.help) {
        std::fputs(renderHelpText().c_str(), stdout);
        return 0;
    }
    Preparation preparation;
    if (const int status = prepare(options, preparation); status != 0) {
        return status;
    }
    return render(options, preparation);
}

}  // namespace torvex::cli
