/*
 * Carries the render command from its arguments to an exit status. prepare() gathers all that a
 * run needs into one Preparation and refuses early, render() has the frames drawn here or on the
 * hosts, and assemble() makes the animations and names them. Whether the pictures are current is
 * asked before the run, after rendering, and again once the animations are made, as the scene
 * files can change meanwhile. Helpers that return text mean success by the empty one, while
 * checkWhole() uses -1, since 0 is one of its final statuses.
 */
#include "cli/render/command.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "cli/arguments.h"
#include "cli/progress_line.h"
#include "cli/render/animation_stream.h"
#include "cli/render/assembly.h"
#include "cli/render/frames.h"
#include "cli/render/hosts.h"
#include "cli/render/local.h"
#include "cli/render/memory.h"
#include "cli/render/options.h"
#include "cli/render/process.h"
#include "cli/render/processors.h"
#include "cli/render/run_folder.h"
#include "cli/render/selection.h"
#include "cli/render/steps.h"
#include "cli/render/view.h"
#include "cli/usage.h"
#include "spiral/params.h"
#include "spiral/setting_texts.h"
#include "writers/name_lock.h"

namespace torvex::cli {

namespace {

namespace fs = std::filesystem;

constexpr int failedStatus = 1;

void say(const std::string& message) {
    std::fprintf(stderr, "torvex render: %s\n", message.c_str());
}

int fail(int status, const std::string& message) {
    say(message);
    return status;
}

// Where the user finds a file of the frames' folder, from where they stand.
std::string shownPath(const RenderOptions& options, const std::string& file) {
    // prepare() changes into --dir, so the run's own file names lack that folder: with --dir pics,
    // TRVX.gif is shown as pics/TRVX.gif.
    return options.dir.empty() ? file : (fs::path(options.dir) / file).string();
}

// Everything a run needs before it starts, found first so that a missing
// piece stops it before any frame is touched.
struct Preparation {
    // As the first member it is destroyed last, after the run folder and everything else the run
    // used.
    NameLock lock;  // held for the whole run
    FrameSet frames;
    ProgramPaths programs;  // those found of the steps' and the animation's
    std::vector<HostLogin> hosts;
    RunFolder runFolder;   // with --hosts
    ProcessorShare share;  // without --hosts
    PictureWish wish;
    // Indexes into frames.frames, as found before rendering. They cover all frames, so with
    // --frames some of them may be missing from toRender.
    std::vector<std::size_t> notCurrent;  // the frames whose picture was not current
    RenderView view;
};

std::string missingProgram(const NeededProgram& program, const FrameSet& frames) {
    // An empty package name marks the Vivid renderer, for which no package can be suggested; the
    // advice is to write scenes for another one.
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
std::vector<NeededProgram> localPrograms(const RenderOptions& options, OutputFormat format) {
    if (!options.hosts.empty()) {
        return {{"parallel", "parallel"}, {"rsync", "rsync"}, {"ssh", "openssh-client"}};
    }
    return renderPrograms(format);
}

// ffmpeg makes the animation, ffprobe checks it: the run renders without
// them, and says they are missing once every frame is rendered.
constexpr std::array<std::string_view, 2> animationPrograms = {"ffmpeg", "ffprobe"};

// Returns the empty text, or what stops the run.
std::string findPrograms(const RenderOptions& options, Preparation& preparation) {
    for (const NeededProgram& program : localPrograms(options, preparation.frames.format)) {
        const std::optional<std::string> path = findProgram(program.name);
        if (!path) {
            // The first program missing ends the search, so the user is told of one at a time.
            return missingProgram(program, preparation.frames);
        }
        preparation.programs.emplace(std::string(program.name), *path);
    }
    for (const std::string_view name : animationPrograms) {
        if (!preparation.programs.contains(name)) {
            // One that is not found is simply absent from the map, and that absence is what
            // startAnimating() and assemble() go by.
            if (const std::optional<std::string> path = findProgram(name)) {
                preparation.programs.emplace(std::string(name), *path);
            }
        }
    }
    return {};
}

// Whether files can be made in the current folder; the reason when not.
std::string folderProblem(const RenderOptions& options) {
    // mkstemp() writes the name it chose over the six X's, so this must be a string of its own,
    // and it then holds the name to unlink. Making a real file also finds a read-only file system,
    // which permission bits would not show.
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

// The name as the files have it; empty when it is none.
std::string fileNameOf(std::string_view name, std::string& problem) {
    // The name is applied to settings that are thrown away, so it passes the same rules as the
    // name setting and yields the same file name.
    SpiralParams named;
    problem = applySetting(named, *findSettingKey("name"), name);
    if (!problem.empty()) {
        problem = "NAME " + std::string(name) + ": " + problem;
        return {};
    }
    return named.fileName;
}

// Returns the exit status when the run cannot start, else 0.
int prepare(RenderOptions& options, Preparation& preparation) {
    // The host list is read before the change of folder below, so a relative path given with
    // --hosts is taken from where the user stands.
    if (!options.hosts.empty()) {
        if (const std::string problem =
                readHostList(options.hosts, defaultSshCommand(), preparation.hosts);
            !problem.empty()) {
            return refuse(problem);
        }
    }
    // From here on, the names of scenes, pictures, logs and animations are relative to this
    // folder.
    if (!options.dir.empty() && ::chdir(options.dir.c_str()) != 0) {
        return refuse("--dir " + options.dir + ": " + std::strerror(errno));
    }
    std::string problem;
    const std::string fileName = fileNameOf(options.name, problem);
    if (fileName.empty()) {
        return fail(usageStatus, problem);
    }
    // Taken before the frames are looked up, so that the list is made under the lock. Only a busy
    // lock stops the run; any other outcome lets it go on.
    if (const LockAttempt attempt = preparation.lock.take(fileName, "torvex render");
        attempt.outcome == LockAttempt::Outcome::busy) {
        return fail(failedStatus, attempt.reason + "; nothing rendered");
    }
    FrameSet& frames = preparation.frames;
    if (const Refusal refusal = findFrames(fileName, frames); refusal.status != 0) {
        return fail(refusal.status, refusal.message);
    }
    preparation.wish = wishOf(options, frames.format);
    // What counts as current depends on the wish, so that is settled first; the same answer then
    // serves the choice of frames and the list of those not current.
    const std::vector<KeptPicture> kept = keptPictures(frames, preparation.wish);
    if (const Refusal refusal = chooseFrames(options, preparation.wish, kept, frames);
        refusal.status != 0) {
        return fail(refusal.status, refusal.message);
    }
    preparation.notCurrent = framesNotCurrent(kept);
    if (const Refusal refusal = chooseView(options, frames, preparation.view);
        refusal.status != 0) {
        return fail(refusal.status, refusal.message);
    }
    // Has to follow findFrames(), because the format of the scene files decides which ray tracer
    // is looked for.
    if (const std::string missing = findPrograms(options, preparation); !missing.empty()) {
        return fail(usageStatus, missing);
    }
    if (const std::string folder = folderProblem(options); !folder.empty()) {
        return fail(failedStatus, folder);
    }
    if (!options.hosts.empty()) {
        // Made last, when no other check can refuse the run any more.
        if (const std::string problem = preparation.runFolder.make(); !problem.empty()) {
            return fail(failedStatus, problem);
        }
    } else {
        preparation.share = processorShare();
    }
    return 0;
}

// "TRVX006.pov to TRVX011.pov", or the one name.
std::string nameSpan(const std::vector<std::string>& names) {
    // Needs at least one name; reportStart() calls it only when some scene was left out.
    return names.size() == 1 ? names.front() : names.front() + " to " + names.back();
}

void reportStart(const RenderOptions& options, const Preparation& preparation) {
    const FrameSet& frames = preparation.frames;
    if (!frames.leftOut.empty()) {
        say(frames.name + ": " + std::to_string(frames.leftOut.size()) + " older scene " +
            (frames.leftOut.size() == 1 ? "file (" : "files (") + nameSpan(frames.leftOut) +
            ") of an earlier MAKE left out: older than " + frames.setupFile +
            ", so not of the MAKE that wrote it; kept on disk");
    }
    const std::size_t total = frames.frames.size();
    const std::size_t toRender = frames.toRender.size();
    std::string text = frames.name + ": ";
    if (toRender == 0) {
        text += options.frames.empty()
                    ? "all " + std::to_string(total) + " frames are rendered already"
                    : "the frames asked are rendered already";
    } else {
        text +=
            "rendering " + std::to_string(toRender) + " of " + std::to_string(total) + " frames";
        if (takesSizeAndQuality(frames.format)) {
            text += " at " + std::to_string(options.width) + "x" + std::to_string(options.height);
        }
        if (options.fit) {
            text += " with --fit";
        }
        if (options.hosts.empty() && options.jobs > 0) {
            // No more can run at once than there are frames: --jobs 8 with 3 frames to render is
            // told as 3 at a time.
            text += ", " + std::to_string(std::min(options.jobs, static_cast<int>(toRender))) +
                    " at a time";
        } else if (options.hosts.empty()) {
            const int cores = preparation.share.cores;
            text += " on " + std::to_string(cores) + (cores == 1 ? " core" : " cores");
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
        names += (names.empty() ? "" : ", ") + frames.frames[failure.frame].scene;
    }
    return names;
}

// The frames whose picture is current and stays: the bar starts with them.
int currentNotRendered(const Preparation& preparation) {
    const FrameSet& frames = preparation.frames;
    // Frames are struck out by flag, not subtracted, because one may be in both lists. Of 10
    // frames with 2, 3 and 4 not current and 4 and 5 to render, 6 remain, where 10 - 3 - 2 would
    // give 5.
    std::vector<bool> counted(frames.frames.size(), true);
    for (const std::size_t index : preparation.notCurrent) {
        counted[index] = false;
    }
    for (const std::size_t index : frames.toRender) {
        counted[index] = false;
    }
    return static_cast<int>(std::count(counted.begin(), counted.end(), true));
}

std::string renderedText(const FrameSet& frames, std::size_t notCurrent) {
    // With 36 frames and 2 not current this reads "34 of 36 frames rendered". The subtraction is
    // unsigned, so notCurrent must not exceed the number of frames.
    return std::to_string(frames.frames.size() - notCurrent) + " of " +
           std::to_string(frames.frames.size()) + " frames rendered";
}

// Returns the exit status when the run did not render every frame, else 0.
// notCurrent: the frames whose picture is not current after it.
int reportRun(const Preparation& preparation, const std::vector<std::size_t>& notCurrent,
              const RunOutcome& outcome, int endSignal) {
    const FrameSet& frames = preparation.frames;
    const std::string rendered = renderedText(frames, notCurrent.size());
    // Asked first, so that a run the user stopped is told as interrupted even if the outcome also
    // holds failures.
    if (outcome.interrupted) {
        say("interrupted: " + rendered +
            "; no partial picture left; running the same command again renders the rest");
        // The shell's convention for a program ended by a signal: SIGINT, number 2, gives 130.
        return 128 + endSignal;
    }
    // A problem of the run as a whole goes before the failures of single frames, and only one of
    // the two is reported.
    if (!outcome.problem.empty()) {
        return fail(failedStatus, outcome.problem + "; " + rendered);
    }
    if (!outcome.failures.empty()) {
        return fail(failedStatus, std::to_string(outcome.failures.size()) +
                                      (outcome.failures.size() == 1 ? " frame" : " frames") +
                                      " failed (" + failedNames(frames, outcome) + "); " +
                                      rendered + "; no animation made");
    }
    return 0;
}

// Returns the exit status when the animation is not to be made, or -1 to
// make it: every frame's picture must be current, none of them left.
int checkWhole(const RenderOptions& options, const Preparation& preparation,
               const std::vector<std::size_t>& left) {
    const FrameSet& frames = preparation.frames;
    if (left.empty()) {
        return -1;
    }
    // With --frames it is expected that others are still to be rendered, so this ends well, with
    // status 0 and without an animation.
    if (!options.frames.empty()) {
        say(renderedText(frames, left.size()) +
            "; the animation is made once every frame is: the same command without --frames " +
            "renders the rest");
        return 0;
    }
    // Without --frames, pictures are left only after a run that reported no failure, so a change
    // of the files is the reason given. The first one stands for all; the count in the message
    // tells how many there are.
    const Frame& changed = frames.frames[left.front()];
    return fail(failedStatus, changed.picture() + " is not of " + changed.scene +
                                  " as it is now (" + changed.scene + " or " + frames.setupFile +
                                  " changed while it was rendered); " +
                                  renderedText(frames, left.size()) +
                                  "; no animation made: running the same command again renders it");
}

std::vector<AnimationKind> animationsAsked(const RenderOptions& options) {
    std::vector<AnimationKind> kinds;
    // The GIF is the default: it is made when neither is asked. --mp4 alone gives just the MP4,
    // and both options give both, the GIF first.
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
    const PictureSize pictures = pngSize(frames.frames.front().picture());
    std::error_code error;
    const std::uintmax_t bytes = fs::file_size(made.file, error);
    // Converted before dividing to keep the fraction: 36 frames at 24 fps last 1.5 seconds, shown
    // as 1.50 s.
    const double seconds = static_cast<double>(frames.frames.size()) / options.fps;
    // H.264 in yuv420p takes only even sides: the pictures are padded.
    const std::string padded =
        made.size == pictures
            ? ""
            : " (the " + sizeText(pictures) + " pictures padded to even sides, as H.264 needs)";
    std::fprintf(stderr, "torvex render: made %s: %s%s, %zu frames, %s at %d fps, %s\n",
                 shownPath(options, made.file).c_str(), sizeText(made.size).c_str(), padded.c_str(),
                 frames.frames.size(), formatDuration(seconds).c_str(), options.fps,
                 formatBytes(error ? 0 : bytes).c_str());
}

std::string toolMissing(const FrameSet& frames, std::string_view program, std::string_view does) {
    return "all " + std::to_string(frames.frames.size()) + " frames are rendered, but " +
           std::string(program) + ", which " + std::string(does) +
           ", is not installed: install Debian's package ffmpeg (sudo apt-get install ffmpeg) " +
           "and run the same command again";
}

// Returns the exit status.  The animations are made while the last ray
// tracers end; they take their names once those have, and once every
// picture is still of its files as they are.
int assemble(const RenderOptions& options, const Preparation& preparation, SignalWatch& signals,
             EndingRayTracers& ending, AnimationStream* stream) {
    const FrameSet& frames = preparation.frames;
    const ProgramPaths& programs = preparation.programs;
    // Looked at only now, as the pictures are of use without an animation; the next run finds them
    // current and comes straight here.
    if (!programs.contains("ffmpeg")) {
        return fail(failedStatus, toolMissing(frames, "ffmpeg", "makes the animation"));
    }
    if (!programs.contains("ffprobe")) {
        return fail(failedStatus, toolMissing(frames, "ffprobe", "checks the animation"));
    }
    std::vector<AnimationResult> made =
        stream != nullptr && stream->started()
            ? stream->finish(signals)
            : makeAnimations({programs.at("ffmpeg"), programs.at("ffprobe")}, frames,
                             animationsAsked(options), options.fps, signals);
    ending.waitForAll(signals);
    const auto dropFrom = [&made](std::size_t first) {
        for (std::size_t at = first; at < made.size(); ++at) {
            dropAnimation(made[at]);
        }
    };
    for (const AnimationResult& result : made) {
        if (result.interrupted) {
            // One interrupted animation drops them all, so that the next run makes the whole set
            // again.
            dropFrom(0);
            say("interrupted while making " + result.file +
                "; every frame is rendered: running the same command again makes it");
            return 128 + signals.endSignal();
        }
    }
    // The pictures as they are now that the animations are made.
    const std::vector<std::size_t> left = framesNotCurrent(keptPictures(frames, preparation.wish));
    if (const int status = checkWhole(options, preparation, left); status >= 0) {
        dropFrom(0);
        return status;
    }
    for (std::size_t at = 0; at < made.size(); ++at) {
        // nameAnimation() is tried only without a problem and sets one when it fails, so the text
        // to print is there in both cases.
        if (!made[at].problem.empty() || !nameAnimation(frames, made[at])) {
            std::fprintf(stderr, "torvex render: %s", made[at].problem.c_str());
            // Starts after the failed one, whose log must stay because the message points to it.
            // An animation named in an earlier turn of this loop keeps its name.
            dropFrom(at + 1);
            return failedStatus;
        }
        reportAnimation(options, frames, made[at]);
    }
    return 0;
}

// Whether the animations can be made while the frames render: when the
// run renders every frame that is not current, and the pictures ffmpeg
// keeps decoded till the end take no more than a quarter of the memory
// left.
bool animateWhileRendering(const RenderOptions& options, const Preparation& preparation) {
    const FrameSet& frames = preparation.frames;
    // Frames of any other format are animated from their files after the run.
    if (frames.format != outputPov) {
        return false;
    }
    // A frame neither current nor rendered now would leave the set incomplete, and checkWhole()
    // would end the run before the animation is used. The binary search relies on toRender being
    // in ascending order.
    for (const std::size_t index : preparation.notCurrent) {
        if (!std::ranges::binary_search(frames.toRender, index)) {
            return false;
        }
    }
    // Four bytes a pixel: 36 frames at 640x480 take 44,236,800 bytes and so ask for 176,947,200 of
    // room. The factors are widened before they are multiplied, as the product can exceed an int.
    const std::uint64_t decoded = static_cast<std::uint64_t>(frames.frames.size()) *
                                  static_cast<std::uint64_t>(options.width) *
                                  static_cast<std::uint64_t>(options.height) * 4;
    const std::optional<std::uint64_t> room = memoryRoom(memoryGroups());
    // Where the room cannot be told, it is taken to be enough.
    return !room || decoded <= *room / 4;
}

// Starts making the animations as the pictures come, when it can.
void startAnimating(const RenderOptions& options, const Preparation& preparation,
                    std::optional<AnimationStream>& stream) {
    const ProgramPaths& programs = preparation.programs;
    if (!programs.contains("ffmpeg") || !programs.contains("ffprobe") ||
        !animateWhileRendering(options, preparation)) {
        return;
    }
    const FrameSet& frames = preparation.frames;
    // The stream keeps a reference to the frames, which live in the Preparation of renderCommand()
    // and so outlast it.
    stream.emplace(AnimationTools{programs.at("ffmpeg"), programs.at("ffprobe")}, frames,
                   animationsAsked(options), options.fps);
    for (std::size_t index = 0; index < frames.frames.size(); ++index) {
        // These pictures are in place already and no ray tracer will report them. Unless they are
        // marked here, the feeder would stop at the first of them until finish() is called.
        if (!std::ranges::binary_search(frames.toRender, index)) {
            stream->pictureReady(index);
        }
    }
}

int render(const RenderOptions& options, Preparation& preparation) {
    const FrameSet& frames = preparation.frames;
    reportStart(options, preparation);
    SignalWatch signals;
    EndingRayTracers ending;
    // Declared after signals and ending, so it is destroyed before them. On an early return its
    // destructor stops ffmpeg and removes the unfinished animations.
    std::optional<AnimationStream> stream;
    std::vector<std::size_t> notCurrent = preparation.notCurrent;
    // With nothing to render, the run goes on to the checks and makes the animation from the
    // pictures on disk.
    if (!frames.toRender.empty()) {
        ViewFiles views;
        if (const std::string problem = views.write(frames, preparation.view); !problem.empty()) {
            return fail(failedStatus, problem);
        }
        // Started before the ray tracers, so that the callback below finds the stream when the
        // first picture is done. It captures the optional by reference and does nothing while that
        // is empty.
        startAnimating(options, preparation, stream);
        const auto total = static_cast<int>(frames.frames.size());
        RenderProgress progress(stderrIsTerminal(), total, currentNotRendered(preparation));
        const RenderJobs jobs{
            frames, options, progress, signals, preparation.wish, [&stream](std::size_t frame) {
                if (stream) {
                    stream->pictureReady(frame);
                }
            }};
        const RunOutcome outcome =
            options.hosts.empty()
                ? renderLocally(jobs, preparation.share, preparation.programs, ending)
                : renderOnHosts(jobs, preparation.programs.at("parallel"), preparation.hosts,
                                preparation.runFolder);
        progress.clear();
        // The pictures as the run left them.
        notCurrent = framesNotCurrent(keptPictures(frames, preparation.wish));
        if (const int status = reportRun(preparation, notCurrent, outcome, signals.endSignal());
            status != 0) {
            return status;
        }
    }
    // Keeps an incomplete set from being animated. The ray tracers still ending are waited for
    // here, since assemble() will not be reached to do it.
    if (const int status = checkWhole(options, preparation, notCurrent); status >= 0) {
        ending.waitForAll(signals);
        return status;
    }
    return assemble(options, preparation, signals, ending, stream ? &*stream : nullptr);
}

}  // namespace

int renderCommand(std::span<const std::string_view> args) {
    RenderOptions options;
    if (const std::string error = parseRenderOptions(args, options); !error.empty()) {
        return refuse(error);
    }
    // Answered before prepare(), which changes the folder, takes the lock and may need programs
    // that are not installed. The text goes to standard output, while the run's messages go to
    // standard error.
    if (options.help) {
        std::fputs(renderHelpText().c_str(), stdout);
        return 0;
    }
    Preparation preparation;
    // A status of 0 only means that the run can start; the command's own status comes from
    // render().
    if (const int status = prepare(options, preparation); status != 0) {
        return status;
    }
    return render(options, preparation);
}

}  // namespace torvex::cli
