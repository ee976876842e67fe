/*
 * Runs GNU parallel as a child process and follows its jobs until it exits. HostsRun::start writes
 * the base names to a temporary input file and launches parallel; run then loops, taking job
 * starts from a pipe and job ends from parallel's job log. Both name a job by its sequence number,
 * which jobStates_ maps to waiting, running or ended so that progress hears of each start and end
 * once. What is left running when parallel exits is cleaned up, and failures and problems are
 * gathered in outcome_.
 */
#include "cli/render_hosts.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "cli/render_job_log.h"
#include "cli/render_parallel_command.h"
#include "cli/render_process.h"

namespace torvex::cli {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Bounds each wait of the loop in run: parallel's exit and its job log are polled, so the loop has
// to come round even when no start line arrives.
constexpr auto longestWait = 100ms;

// A file of its own in the temporary folder, removed with it.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::string_view purpose) {
        path_ = (fs::temp_directory_path() / ("torvex-" + std::string(purpose) + "-XXXXXX"));
        std::string pattern = path_.string();
        // mkstemp creates the file and replaces the X's in pattern itself, which is why path_ is
        // set again from it below. The descriptor is not kept, as the file is later opened by
        // name.
        const int fd = ::mkstemp(pattern.data());
        if (fd >= 0) {
            ::close(fd);
        }
        path_ = pattern;
    }
    ~TemporaryFile() {
        std::error_code ignored;
        fs::remove(path_, ignored);
    }
    // A copy would remove the same file a second time, while the other object still uses it.
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    std::string path() const { return path_.string(); }

  private:
    fs::path path_;
};

class HostsRun {
  public:
    HostsRun(const RenderJobs& jobs, std::string parallel, std::string hostsFile)
        : jobs_(jobs), parallel_(std::move(parallel)), hostsFile_(std::move(hostsFile)) {}

    RunOutcome run();

  private:
    std::string hostsLog() const { return jobs_.frames.name + ".hosts.log"; }
    bool start();
    void readStarts();
    void readEnds();
    void jobEnded(const JobEnd& end);

    const RenderJobs& jobs_;
    std::string parallel_;
    std::string hostsFile_;
    TemporaryFile input_{"render-frames"};
    TemporaryFile jobLog_{"render-joblog"};
    // Built from jobLog_.path(), so it must stay declared after jobLog_: members are initialized
    // in the order of their declaration.
    JobLogReader ends_{jobLog_.path()};
    pid_t pid_ = -1;
    int startsFd_ = -1;
    std::string startsText_;
    enum class JobState { waiting, running, ended };
    // Indexed by the place in toRender, not by the frame number. With toRender {1, 3}, parallel's
    // job 2 is entry 1 here and means frame 3.
    std::vector<JobState> jobStates_;
    RunOutcome outcome_;
};

bool HostsRun::start() {
    {
        // The inner block closes the stream, so the whole list is in the file before parallel
        // starts to read it.
        std::ofstream input(input_.path());
        for (const std::size_t frame : jobs_.frames.toRender) {
            input << jobs_.frames.frames[frame].base << '\n';
        }
    }
    int starts[2];
    if (::pipe2(starts, O_CLOEXEC) != 0) {
        outcome_.problem = std::string("cannot start GNU parallel: ") + std::strerror(errno);
        return false;
    }
    // rsync from 3.2.4 on quotes remote names itself, and parallel quotes
    // them too: names with blanks would not come back.
    const ProgramIo io{
        .logFile = hostsLog(), .outputFd = starts[1], .environment = {"RSYNC_OLD_ARGS=1"}};
    pid_ = startProgram(parallel_,
                        parallelCommand(jobs_, hostsFile_, input_.path(), jobLog_.path()), io);
    // Saved at once, because the close and fcntl calls that follow may change errno before the
    // message is built.
    const int error = errno;
    ::close(starts[1]);
    // Made non-blocking below, so that readStarts returns when the pipe is empty instead of
    // holding up the loop.
    startsFd_ = starts[0];
    ::fcntl(startsFd_, F_SETFL, O_NONBLOCK);
    if (pid_ < 0) {
        outcome_.problem = std::string("cannot start GNU parallel: ") + std::strerror(error);
        return false;
    }
    return true;
}

RunOutcome HostsRun::run() {
    jobStates_.assign(jobs_.frames.toRender.size(), JobState::waiting);
    if (!start()) {
        return outcome_;
    }
    int requestsSeen = 0;
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) != pid_) {
        jobs_.signals.wait(longestWait, startsFd_);
        // One SIGTERM goes out for each round in which the count rose; two requests within one
        // round send a single signal.
        if (const int requests = jobs_.signals.endRequests(); requests > requestsSeen) {
            // parallel stops its jobs on every host and waits for them.
            ::kill(pid_, SIGTERM);
            requestsSeen = requests;
        }
        readStarts();
        readEnds();
        jobs_.progress.tick();
    }
    // What parallel wrote between the last round and its exit is still unread, so both sources are
    // drained once more before the leftover jobs are judged.
    readStarts();
    readEnds();
    ::close(startsFd_);
    for (std::size_t job = 0; job < jobStates_.size(); ++job) {
        if (jobStates_[job] == JobState::running) {
            // Started and never ended: parallel was stopped.  A job of this
            // machine (":") rendered here.
            removePartialFiles(jobs_, jobs_.frames.frames[jobs_.frames.toRender[job]]);
            jobs_.progress.stopped();
        }
    }
    outcome_.interrupted = jobs_.signals.endSignal() != 0;
    // parallel's exit status from 1 to 100 counts failed jobs, and those are already in
    // outcome_.failures. Status 3 is therefore no problem of parallel itself, while 255 or death
    // by a signal is, unless the run was interrupted or has failures to show.
    const bool failedItself = !WIFEXITED(status) || WEXITSTATUS(status) > 100;
    if (failedItself && !outcome_.interrupted && outcome_.failures.empty()) {
        outcome_.problem = "GNU parallel ended with " + describeEnd(status) + "; see " + hostsLog();
    } else if (std::error_code error; fs::file_size(hostsLog(), error) == 0) {
        fs::remove(hostsLog(), error);
    }
    return outcome_;
}

void HostsRun::readStarts() {
    char chunk[4096];
    for (ssize_t count; (count = ::read(startsFd_, chunk, sizeof chunk)) > 0;) {
        startsText_.append(chunk, static_cast<std::size_t>(count));
    }
    // A read may end inside a line, so the rest stays in startsText_ until its newline comes:
    // "12\n1" gives job 12 now, and a later "3\n" completes 13.
    for (std::size_t end; (end = startsText_.find('\n')) != std::string::npos;) {
        const std::string line = startsText_.substr(0, end);
        startsText_.erase(0, end + 1);
        // A line without a number gives 0, and 0 - 1 wraps to the largest value, which the range
        // check below refuses.
        const std::size_t job = std::strtoul(line.c_str(), nullptr, 10) - 1;
        if (job < jobStates_.size() && jobStates_[job] == JobState::waiting) {
            jobStates_[job] = JobState::running;
            jobs_.progress.started();
        }
    }
}

void HostsRun::readEnds() {
    for (const JobEnd& end : ends_.newEnds()) {
        jobEnded(end);
    }
}

void HostsRun::jobEnded(const JobEnd& end) {
    const std::size_t job = end.sequence - 1;
    // An unknown job number, or a second end of the same job, changes nothing.
    if (job >= jobStates_.size() || jobStates_[job] == JobState::ended) {
        return;
    }
    if (jobStates_[job] == JobState::waiting) {
        // It ended before its start line came, or never got to say it.
        jobs_.progress.started();
    }
    jobStates_[job] = JobState::ended;
    const std::size_t frameIndex = jobs_.frames.toRender[job];
    const Frame& frame = jobs_.frames.frames[frameIndex];
    const bool succeeded = end.exitStatus == 0 && end.signal == 0;
    std::string notPlaced;
    // Exit status 0 is not enough: the picture must also be in this folder and placePicture must
    // accept it. Otherwise the job is handled as failed.
    if (succeeded && fs::exists(frame.picture())) {
        notPlaced = placePicture(jobs_, frame, frame.picture());
        if (notPlaced.empty()) {
            jobs_.progress.finished(frame.picture());
            return;
        }
    }
    removePartialFiles(jobs_, frame);
    jobs_.progress.stopped();
    // Once an end signal has come, jobs that stop are not listed as failures.
    if (jobs_.signals.endSignal() != 0) {
        return;
    }
    const bool late = end.signal != 0 && jobs_.options.frameTimeout > 0;
    // The first reason that fits wins. With a frameTimeout of 60, an end by signal 15 reads "no
    // picture within the --frame-timeout of 60 s (signal 15)"; without a timeout it is just
    // "signal 15".
    const std::string reason = !notPlaced.empty() ? notPlaced
                               : succeeded        ? "its picture did not come back"
                               : late             ? "no picture within the --frame-timeout of " +
                                            std::to_string(jobs_.options.frameTimeout) +
                                            " s (signal " + std::to_string(end.signal) + ")"
                               : end.signal != 0 ? "signal " + std::to_string(end.signal)
                                                 : "exit status " + std::to_string(end.exitStatus);
    outcome_.failures.push_back({frameIndex, reason + " on " + end.host});
    reportFailure(jobs_, outcome_.failures.back());
}

}  // namespace

RunOutcome renderOnHosts(const RenderJobs& jobs, const std::string& parallel,
                         const std::string& hostsFile) {
    return HostsRun(jobs, parallel, hostsFile).run();
}

}  // namespace torvex::cli
