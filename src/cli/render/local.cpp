#include "cli/render/local.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <optional>

#include "cli/render/frame_loop.h"
#include "cli/render/memory.h"
#include "cli/render/picture_record.h"
#include "cli/render/picture_watch.h"
#include "cli/render/process.h"
#include "cli/render/processors.h"
#include "cli/render/scheduler.h"
#include "cli/render/steps.h"
#include "cli/render/whole_files.h"

namespace torvex::cli {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How often the machine's idle time is looked at: /proc/stat counts it in
// steps of 10 ms.
constexpr auto lookInterval = 100ms;

bool crashed(int waitStatus) {
    return WIFSIGNALED(waitStatus) &&
           std::ranges::find(crashSignals, WTERMSIG(waitStatus)) != crashSignals.end();
}

std::uint64_t fileBytes(const std::string& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

// One ray tracer: one frame, or several in one run through its animation
// loop.
struct RayTracer {
    // Indexes into FrameSet::frames, in the order it renders them.
    std::vector<std::size_t> frames{};
    std::optional<FrameLoop> loop{};  // when it renders several
    int threads = 1;
    std::uint64_t memory = 0;  // the bytes it is expected to take at most
    std::vector<Command> steps{};
    std::size_t step = 0;
    pid_t pid = -1;
    std::size_t finished = 0;  // its frames that are done, pictures in place or failed
    Clock::time_point frameStarted = Clock::now();  // of the frame at work
    bool timedOut = false;                          // stopped at --frame-timeout
    double seconds = 0;  // the processor time it had used at the last look

    bool atWork() const { return finished < frames.size(); }
    std::size_t frameAtWork() const { return frames[finished]; }
};

// Threads change no pixel of POV-Ray's at any quality: its antialiasing
// is not jittered, and each pixel is the same whichever thread renders it.
SchedulerSetup schedulerSetup(const RenderJobs& jobs, int cores) {
    const bool pov = jobs.frames.format == outputPov;
    // Under an address-space limit each thread's stack and memory pool
    // count against it, and POV-Ray gives up when one cannot be had.
    const bool threads = pov && !addressSpaceLimited();
    return {.cores = cores,
            .fixedJobs = jobs.options.jobs,
            .mostThreads = threads ? cores : 1,
            .severalFrames = pov};
}

class LocalRun {
  public:
    LocalRun(const RenderJobs& jobs, const ProcessorShare& share, const ProgramPaths& programs)
        : jobs_(jobs),
          programs_(programs),
          share_(share),
          scheduler_(schedulerSetup(jobs, share_.cores)),
          idle_(share_) {}

    RunOutcome run(EndingRayTracers& ending);

  private:
    bool onlyEndingLeft() const;
    Load currentLoad() const;
    void lookIfDue();
    std::uint64_t frameMemory(std::size_t frame) const;
    void startWhatIsDue();
    bool startRayTracer(const ProcessPlan& plan);
    // Starts the ray tracer's current step; false when it could not start.
    bool startStep(RayTracer& tracer);
    std::string renderedPicture(const RayTracer& tracer, std::size_t index) const;
    void takeClosedPictures();
    // Puts in place the pictures the ray tracer has written whole, in order.
    void placeWholePictures(RayTracer& tracer);
    void stopAll(int signal);
    // Stops the ray tracers whose frame has run past --frame-timeout.
    void stopLateFrames();
    void collectEnded();
    // Whether the ray tracer is over, its pictures in place or not.
    bool stepEnded(RayTracer& tracer, int status);
    void frameWithoutPicture(RayTracer& tracer, int status);
    // Puts its frames from the one at index on back at the head of the
    // queue, to be rendered by another ray tracer.
    void putBack(const RayTracer& tracer, std::size_t index);
    // What clears up after the ray tracer once it has ended: gives the
    // frames of a loop their logs and removes what it leaves.
    std::function<void()> clearingUp(const RayTracer& tracer) const;
    void frameFailed(std::size_t frame, std::string reason);

    const RenderJobs& jobs_;
    const ProgramPaths& programs_;
    ProcessorShare share_;
    ControlGroupFolders memoryGroups_ = memoryGroups();
    Scheduler scheduler_;
    IdleMeter idle_;
    PictureWatch watch_;
    std::optional<double> idleCores_;
    Clock::time_point lastLook_ = Clock::now();
    std::uint64_t measuredFrameBytes_ = 0;  // the most a ray tracer of the run held for a frame
    std::deque<std::size_t> queue_;         // the frames waiting, indexes into FrameSet::frames
    std::vector<bool> retried_;             // by frame: rendered once more after a crash
    std::vector<RayTracer> running_;
    RunOutcome outcome_;
};

RunOutcome LocalRun::run(EndingRayTracers& ending) {
    queue_.assign(jobs_.frames.toRender.begin(), jobs_.frames.toRender.end());
    retried_.assign(jobs_.frames.frames.size(), false);
    idle_.sample();
    int requestsSeen = 0;
    startWhatIsDue();
    while (!running_.empty() && !onlyEndingLeft()) {
        jobs_.signals.wait(longestWait, watch_.fd());
        if (const int requests = jobs_.signals.endRequests(); requests > requestsSeen) {
            // A second request does not wait for the ray tracers' own end.
            stopAll(requests > 1 ? SIGKILL : SIGTERM);
            requestsSeen = requests;
        }
        takeClosedPictures();
        stopLateFrames();
        collectEnded();
        lookIfDue();
        startWhatIsDue();
        jobs_.progress.tick();
    }
    for (const RayTracer& tracer : running_) {
        ending.add(tracer.pid, clearingUp(tracer));
    }
    outcome_.interrupted = jobs_.signals.endSignal() != 0;
    return outcome_;
}

// Every frame is done but for the ray tracers' own end; after an end
// signal the run waits for each to stop.
bool LocalRun::onlyEndingLeft() const {
    if (jobs_.signals.endSignal() != 0 || (!queue_.empty() && !runMustStop(jobs_, outcome_))) {
        return false;
    }
    return std::none_of(running_.begin(), running_.end(),
                        [](const RayTracer& tracer) { return tracer.atWork(); });
}

Load LocalRun::currentLoad() const {
    Load load{.processes = static_cast<int>(running_.size()),
              .idleCores = idleCores_,
              .memoryRoom = memoryRoom(memoryGroups_)};
    for (const RayTracer& tracer : running_) {
        if (tracer.atWork()) {
            const std::uint64_t held = residentBytes(tracer.pid);
            load.memoryToCome += tracer.memory - std::min(tracer.memory, held);
        }
    }
    return load;
}

void LocalRun::lookIfDue() {
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - lastLook_).count();
    if (now - lastLook_ < lookInterval) {
        return;
    }
    double used = 0;
    for (RayTracer& tracer : running_) {
        if (const std::optional<double> total = processorSeconds(tracer.pid)) {
            used += *total - tracer.seconds;
            tracer.seconds = *total;
        }
    }
    // Cores stand free where the ray tracers wait rather than compute, as
    // far as the machine shows them idle: others' work may fill them.
    const double capacity = share_.quotaCores.value_or(share_.cores);
    const std::optional<double> idle = idle_.sample();
    idleCores_ = idle ? std::optional(std::min(*idle, std::max(0.0, capacity - used / seconds)))
                      : std::nullopt;
    lastLook_ = now;
    scheduler_.look(currentLoad());
}

std::uint64_t LocalRun::frameMemory(std::size_t frame) const {
    if (measuredFrameBytes_ > 0) {
        return measuredFrameBytes_ + measuredFrameBytes_ / 10;
    }
    const FrameSet& set = jobs_.frames;
    const std::uint64_t scene = fileBytes(set.frames[frame].scene) + fileBytes(set.setupFile);
    const auto pixels = static_cast<std::uint64_t>(jobs_.options.width) *
                        static_cast<std::uint64_t>(jobs_.options.height);
    return estimatedFrameBytes(scene, pixels);
}

void LocalRun::startWhatIsDue() {
    if (queue_.empty() || runMustStop(jobs_, outcome_)) {
        return;
    }
    Load load = currentLoad();
    while (!queue_.empty() && !runMustStop(jobs_, outcome_)) {
        const std::optional<ProcessPlan> plan =
            scheduler_.next(load, queue_.size(), frameMemory(queue_.front()));
        if (!plan) {
            break;
        }
        if (startRayTracer(*plan)) {
            ++load.processes;
            load.memoryToCome += plan->memory;
        }
    }
}

bool LocalRun::startRayTracer(const ProcessPlan& plan) {
    RayTracer tracer{.threads = plan.threads, .memory = plan.memory};
    // A frame rendered once more after a crash runs alone, so that its
    // ray tracer's end tells of it alone.
    while (!queue_.empty() && tracer.frames.size() < plan.frames &&
           !(retried_[queue_.front()] && !tracer.frames.empty())) {
        tracer.frames.push_back(queue_.front());
        queue_.pop_front();
        if (retried_[tracer.frames.back()]) {
            break;
        }
    }
    const FrameSet& set = jobs_.frames;
    const Frame& first = set.frames[tracer.frames.front()];
    if (tracer.frames.size() > 1) {
        tracer.loop = frameLoop(first, tracer.frames.size());
        std::vector<std::string> files;
        for (const std::size_t frame : tracer.frames) {
            files.push_back(set.throughViews ? set.frames[frame].view() : set.frames[frame].scene);
        }
        if (!writeLoopScene(*tracer.loop, files).empty()) {
            // Each alone, then.
            for (std::size_t index = tracer.frames.size(); index-- > 1;) {
                queue_.push_front(tracer.frames[index]);
            }
            tracer.frames.resize(1);
            std::error_code ignored;
            std::filesystem::remove(tracer.loop->scene(), ignored);
            tracer.loop.reset();
        }
    }
    tracer.steps =
        tracer.loop ? std::vector<Command>{loopCommand(*tracer.loop, jobs_.options, tracer.threads)}
                    : renderSteps(set, first, jobs_.options, std::to_string(tracer.threads));
    for (std::size_t index = 0; index < tracer.frames.size(); ++index) {
        jobs_.progress.started();
    }
    if (!startStep(tracer)) {
        return false;
    }
    running_.push_back(std::move(tracer));
    return true;
}

bool LocalRun::startStep(RayTracer& tracer) {
    const Command& command = tracer.steps[tracer.step];
    const auto program = programs_.find(command.front());
    const ProgramIo io{
        .logFile = tracer.loop ? tracer.loop->log() : jobs_.frames.frames[tracer.frames[0]].log(),
        .appendToLog = tracer.step > 0};
    tracer.pid = startProgram(program->second, command, io);
    if (tracer.pid < 0) {
        const std::string reason = "cannot start " + command.front() + ": " + std::strerror(errno);
        putBack(tracer, 1);
        clearingUp(tracer)();
        frameFailed(tracer.frames[0], reason);
        return false;
    }
    return true;
}

std::string LocalRun::renderedPicture(const RayTracer& tracer, std::size_t index) const {
    return tracer.loop ? tracer.loop->rendered(index)
                       : jobs_.frames.frames[tracer.frames[index]].partialPicture();
}

void LocalRun::takeClosedPictures() {
    const std::vector<std::string> closed = watch_.closedFiles();
    if (closed.empty()) {
        return;
    }
    for (RayTracer& tracer : running_) {
        const bool wrote =
            tracer.step + 1 == tracer.steps.size() && tracer.atWork() &&
            std::ranges::any_of(closed, [&](const std::string& name) {
                for (std::size_t index = tracer.finished; index < tracer.frames.size(); ++index) {
                    if (name == renderedPicture(tracer, index)) {
                        return true;
                    }
                }
                return false;
            });
        if (wrote && !tracer.timedOut) {
            placeWholePictures(tracer);
        }
    }
}

// POV-Ray writes a picture only once its frame is rendered, in one go; a
// whole one is the frame's, whatever its ray tracer does after.
void LocalRun::placeWholePictures(RayTracer& tracer) {
    while (tracer.atWork()) {
        const std::string rendered = renderedPicture(tracer, tracer.finished);
        const std::string bytes = wholeFile(rendered);
        if (!isWholePng(bytes)) {
            return;
        }
        const std::size_t frameIndex = tracer.frameAtWork();
        const Frame& frame = jobs_.frames.frames[frameIndex];
        ++tracer.finished;
        tracer.frameStarted = Clock::now();
        if (const std::string problem = placePicture(jobs_, frame, rendered, bytes);
            !problem.empty()) {
            frameFailed(frameIndex, problem);
        } else {
            jobs_.progress.finished(frame.picture());
            if (jobs_.placed) {
                jobs_.placed(frameIndex);
            }
        }
        if (tracer.loop) {
            std::error_code ignored;
            std::filesystem::remove(rendered, ignored);
        }
    }
}

void LocalRun::stopAll(int signal) {
    for (const RayTracer& tracer : running_) {
        ::kill(tracer.pid, signal);
    }
}

void LocalRun::stopLateFrames() {
    if (jobs_.options.frameTimeout == 0) {
        return;
    }
    const auto timeout = std::chrono::seconds(jobs_.options.frameTimeout);
    const Clock::time_point now = Clock::now();
    for (RayTracer& tracer : running_) {
        if (!tracer.atWork()) {
            continue;
        }
        if (!tracer.timedOut && now - tracer.frameStarted > timeout) {
            tracer.timedOut = true;
            ::kill(tracer.pid, SIGTERM);
        } else if (tracer.timedOut && now - tracer.frameStarted > timeout + stopGrace) {
            ::kill(tracer.pid, SIGKILL);
        }
    }
}

void LocalRun::collectEnded() {
    std::erase_if(running_, [this](RayTracer& tracer) {
        int status = 0;
        rusage usage{};
        if (::wait4(tracer.pid, &status, WNOHANG, &usage) != tracer.pid) {
            return false;
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && tracer.finished > 0) {
            const std::uint64_t held = static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
            const std::uint64_t threads =
                static_cast<std::uint64_t>(tracer.threads - 1) * threadBytes;
            measuredFrameBytes_ = std::max(measuredFrameBytes_, held - std::min(held, threads));
        }
        return stepEnded(tracer, status);
    });
}

bool LocalRun::stepEnded(RayTracer& tracer, int status) {
    const bool succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const bool lastStep = tracer.step + 1 == tracer.steps.size();
    if (succeeded && !lastStep && jobs_.signals.endSignal() == 0 && !tracer.timedOut) {
        ++tracer.step;
        return !startStep(tracer);
    }
    if (lastStep && !tracer.timedOut && (succeeded || jobs_.signals.endSignal() == 0)) {
        placeWholePictures(tracer);  // closed unseen, or no folder watch
    }
    // Its log first: a failure quotes it.
    clearingUp(tracer)();
    if (tracer.atWork()) {
        frameWithoutPicture(tracer, status);
    }
    return true;
}

std::function<void()> LocalRun::clearingUp(const RayTracer& tracer) const {
    std::vector<std::string> logs;
    std::vector<std::string> files;
    const std::size_t reached = std::min(tracer.frames.size(), tracer.finished + 1);
    for (std::size_t index = 0; index < tracer.frames.size(); ++index) {
        const Frame& frame = jobs_.frames.frames[tracer.frames[index]];
        if (index < reached) {
            logs.push_back(frame.log());
        }
        files.push_back(frame.partialPicture());
        for (std::string& file : leftovers(jobs_.frames.format, frame)) {
            files.push_back(std::move(file));
        }
    }
    if (tracer.loop) {
        for (std::string& file : tracer.loop->leftovers()) {
            files.push_back(std::move(file));
        }
    }
    return [loop = tracer.loop, logs = std::move(logs), files = std::move(files)] {
        if (loop) {
            partLoopLog(*loop, logs);
        }
        std::error_code ignored;
        for (const std::string& file : files) {
            std::filesystem::remove(file, ignored);
        }
    };
}

// The frame at work ended without its picture, and what its ray tracer
// left is cleared up.
void LocalRun::frameWithoutPicture(RayTracer& tracer, int status) {
    const std::size_t frameIndex = tracer.frameAtWork();
    if (jobs_.signals.endSignal() != 0) {
        // Stopped by us: not a failure of its frames.
        putBack(tracer, tracer.finished);
        return;
    }
    const Frame& frame = jobs_.frames.frames[frameIndex];
    const std::string& program = tracer.steps[tracer.step].front();
    const bool succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    putBack(tracer, tracer.finished + 1);
    // A full disk shows only as the ray tracer giving up, or as its crash
    // (POV-Ray 3.7 at times aborts on a failed write).
    const std::string disk = succeeded ? std::string() : noRoomForPicture(jobs_);
    if (tracer.timedOut) {
        frameFailed(frameIndex, "no picture within the --frame-timeout of " +
                                    std::to_string(jobs_.options.frameTimeout) + " s: " + program +
                                    " was stopped");
    } else if (!disk.empty()) {
        frameFailed(frameIndex, disk + " while " + program + " wrote its picture");
    } else if (!succeeded && crashed(status) && !retried_[frameIndex]) {
        jobs_.progress.note("torvex render: " + frame.scene + ": " + program + " ended with " +
                            describeEnd(status) + "; rendering it once more\n");
        retried_[frameIndex] = true;
        putBack(tracer, tracer.finished);
    } else if (!succeeded) {
        frameFailed(frameIndex, program + " ended with " + describeEnd(status));
    } else {
        const std::string rendered = renderedPicture(tracer, tracer.finished);
        frameFailed(frameIndex, placePicture(jobs_, frame, rendered, wholeFile(rendered)));
    }
}

void LocalRun::putBack(const RayTracer& tracer, std::size_t index) {
    for (std::size_t at = tracer.frames.size(); at-- > index;) {
        // Put back after the frame at work was already: once each.
        if (std::ranges::find(queue_, tracer.frames[at]) != queue_.end()) {
            continue;
        }
        queue_.push_front(tracer.frames[at]);
        jobs_.progress.stopped();
    }
}

void LocalRun::frameFailed(std::size_t frame, std::string reason) {
    removePartialFiles(jobs_, jobs_.frames.frames[frame]);
    jobs_.progress.stopped();
    outcome_.failures.push_back({frame, std::move(reason)});
    reportFailure(jobs_, outcome_.failures.back());
}

}  // namespace

RunOutcome renderLocally(const RenderJobs& jobs, const ProcessorShare& share,
                         const ProgramPaths& programs, EndingRayTracers& ending) {
    return LocalRun(jobs, share, programs).run(ending);
}

}  // namespace torvex::cli
