#include "cli/render/local.h"

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "cli/render/process.h"
#include "cli/render/steps.h"

namespace torvex::cli {

namespace {

using namespace std::chrono_literals;

// Often enough for the progress bar's clock; signals and ended children
// wake the wait at once.
constexpr auto longestWait = 100ms;

bool crashed(int waitStatus) {
    return WIFSIGNALED(waitStatus) &&
           std::ranges::find(crashSignals, WTERMSIG(waitStatus)) != crashSignals.end();
}

// A ray tracer that does not end at SIGTERM within this long is killed.
constexpr auto stopGrace = std::chrono::seconds(5);

using Clock = std::chrono::steady_clock;

struct RunningFrame {
    std::size_t frame;
    std::vector<Command> steps;
    std::size_t step = 0;
    pid_t pid = -1;
    bool retried = false;
    Clock::time_point started = Clock::now();  // of the frame's first step, or of its retry
    bool timedOut = false;                     // stopped at --frame-timeout
};

class LocalRun {
  public:
    LocalRun(const RenderJobs& jobs, const ProgramPaths& programs)
        : jobs_(jobs), programs_(programs) {}

    RunOutcome run();

  private:
    void startFrame(std::size_t frame);
    // Starts the frame's current step; false when it could not start.
    bool startStep(RunningFrame& running);
    void stopAll(int signal);
    // Stops the frames that have run past --frame-timeout.
    void stopLateFrames();
    void collectEnded();
    // Whether the frame is over, its picture in place or not.
    bool stepEnded(RunningFrame& running, int status);
    // Starts the frame again from its first step; false when it could not.
    bool retryAfterCrash(RunningFrame& running, int status);
    void frameFailed(const RunningFrame& running, std::string reason);

    const RenderJobs& jobs_;
    const ProgramPaths& programs_;
    std::vector<RunningFrame> running_;
    RunOutcome outcome_;
};

RunOutcome LocalRun::run() {
    const std::vector<std::size_t>& queue = jobs_.frames.toRender;
    const auto slots = static_cast<std::size_t>(jobSlots(jobs_.options));
    std::size_t next = 0;
    int requestsSeen = 0;
    while (true) {
        while (!runMustStop(jobs_, outcome_) && running_.size() < slots && next < queue.size()) {
            startFrame(queue[next++]);
        }
        if (running_.empty()) {
            break;
        }
        jobs_.signals.wait(longestWait);
        if (const int requests = jobs_.signals.endRequests(); requests > requestsSeen) {
            // A second request does not wait for the ray tracers' own end.
            stopAll(requests > 1 ? SIGKILL : SIGTERM);
            requestsSeen = requests;
        }
        stopLateFrames();
        collectEnded();
        jobs_.progress.tick();
    }
    outcome_.interrupted = jobs_.signals.endSignal() != 0;
    return outcome_;
}

void LocalRun::startFrame(std::size_t frame) {
    RunningFrame running{frame,
                         renderSteps(jobs_.frames, jobs_.frames.frames[frame], jobs_.options)};
    jobs_.progress.started();
    if (startStep(running)) {
        running_.push_back(std::move(running));
    }
}

bool LocalRun::startStep(RunningFrame& running) {
    const Command& command = running.steps[running.step];
    const auto program = programs_.find(command.front());
    const ProgramIo io{.logFile = jobs_.frames.frames[running.frame].log(),
                       .appendToLog = running.step > 0};
    running.pid = startProgram(program->second, command, io);
    if (running.pid < 0) {
        frameFailed(running, "cannot start " + command.front() + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

void LocalRun::stopAll(int signal) {
    for (const RunningFrame& running : running_) {
        ::kill(running.pid, signal);
    }
}

void LocalRun::stopLateFrames() {
    if (jobs_.options.frameTimeout == 0) {
        return;
    }
    const auto timeout = std::chrono::seconds(jobs_.options.frameTimeout);
    const Clock::time_point now = Clock::now();
    for (RunningFrame& running : running_) {
        if (!running.timedOut && now - running.started > timeout) {
            running.timedOut = true;
            ::kill(running.pid, SIGTERM);
        } else if (running.timedOut && now - running.started > timeout + stopGrace) {
            ::kill(running.pid, SIGKILL);
        }
    }
}

void LocalRun::collectEnded() {
    std::erase_if(running_, [this](RunningFrame& running) {
        int status = 0;
        if (::waitpid(running.pid, &status, WNOHANG) != running.pid) {
            return false;
        }
        return stepEnded(running, status);
    });
}

bool LocalRun::stepEnded(RunningFrame& running, int status) {
    const Frame& frame = jobs_.frames.frames[running.frame];
    const bool succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const bool lastStep = running.step + 1 == running.steps.size();
    if (jobs_.signals.endSignal() != 0 && !(succeeded && lastStep)) {
        // Stopped by us: not a failure of the frame.
        removePartialFiles(jobs_, frame);
        jobs_.progress.stopped();
        return true;
    }
    const std::string& program = running.steps[running.step].front();
    if (running.timedOut) {
        frameFailed(running, "no picture within the --frame-timeout of " +
                                 std::to_string(jobs_.options.frameTimeout) + " s: " + program +
                                 " was stopped");
        return true;
    }
    if (!succeeded) {
        // A full disk shows only as the ray tracer giving up, or as its
        // crash (POV-Ray 3.7 at times aborts on a failed write).
        if (const std::string disk = noRoomForPicture(jobs_); !disk.empty()) {
            frameFailed(running, disk + " while " + program + " wrote its picture");
            return true;
        }
        if (crashed(status) && !running.retried) {
            return !retryAfterCrash(running, status);
        }
        frameFailed(running, program + " ended with " + describeEnd(status));
        return true;
    }
    if (!lastStep) {
        ++running.step;
        return !startStep(running);
    }
    if (const std::string problem = placePicture(jobs_, frame, frame.partialPicture());
        !problem.empty()) {
        frameFailed(running, problem);
        return true;
    }
    removePartialFiles(jobs_, frame);
    jobs_.progress.finished(frame.picture());
    return true;
}

bool LocalRun::retryAfterCrash(RunningFrame& running, int status) {
    const Frame& frame = jobs_.frames.frames[running.frame];
    jobs_.progress.note("torvex render: " + frame.scene + ": " +
                        running.steps[running.step].front() + " ended with " + describeEnd(status) +
                        "; rendering it once more\n");
    removePartialFiles(jobs_, frame);
    running.retried = true;
    running.step = 0;
    running.started = Clock::now();
    return startStep(running);
}

void LocalRun::frameFailed(const RunningFrame& running, std::string reason) {
    removePartialFiles(jobs_, jobs_.frames.frames[running.frame]);
    jobs_.progress.stopped();
    outcome_.failures.push_back({running.frame, std::move(reason)});
    reportFailure(jobs_, outcome_.failures.back());
}

}  // namespace

int jobSlots(const RenderOptions& options) {
    if (options.jobs > 0) {
        return options.jobs;
    }
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

RunOutcome renderLocally(const RenderJobs& jobs, const ProgramPaths& programs) {
    return LocalRun(jobs, programs).run();
}

}  // namespace torvex::cli
