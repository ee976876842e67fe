/*
 * Runs a single GNU parallel process over the hosts that passed their checks and turns what it
 * reports into the outcome of each frame. The run goes through checking, rendering and removing
 * the folders, in that order, and the removal follows however the rendering went. While parallel
 * works, one loop reads the start lines from a pipe and the ended jobs from parallel's job log,
 * and both feed one table of job states. A job's place in that table is its number in parallel
 * less one, which is also its place in toRender, so the input list must keep that order.
 */
#include "cli/render/hosts.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "cli/render/host_calls.h"
#include "cli/render/host_setup.h"
#include "cli/render/job_log.h"
#include "cli/render/parallel_command.h"
#include "cli/render/process.h"
#include "cli/render/remote_login.h"
#include "cli/render/run_folder.h"
#include "cli/render/whole_files.h"

namespace torvex::cli {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t mostLinesQuoted = 6;

// The inner block closes the file before its permissions are set, and the flush makes a failed
// write show here instead of being lost in the destructor. The permissions given replace those the
// file had.
bool writeFile(const std::string& path, const std::string& text, fs::perms perms) {
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            return false;
        }
    }
    std::error_code error;
    fs::permissions(path, perms, error);
    return !error;
}

// rsync brings a returned file in under a temporary name beside it,
// ".NAME.XXXXXX", and renames it when whole; a transfer cut short by a
// stop can leave that name behind.
void removeReturnTemporaries(const RenderJobs& jobs) {
    // One folder is searched, that of the last file looked at, so this relies on the pictures and
    // logs of a run lying side by side. With nothing to render the folder stays empty, the
    // iterator fails into error and the loop does nothing.
    std::set<std::string> returned;
    fs::path folder;
    for (const std::size_t index : jobs.frames.toRender) {
        const Frame& frame = jobs.frames.frames[index];
        for (const fs::path& file : {fs::path(frame.picture()), fs::path(frame.log())}) {
            returned.insert(file.filename().string());
            folder = file.has_parent_path() ? file.parent_path() : ".";
        }
    }
    constexpr std::size_t suffix = 7;  // ".XXXXXX"
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // For ".a.png.Xy12Zq", 13 characters long, the dot at 13 - 7 = 6 passes and the 5
        // characters from 1 on give "a.png", which must be a returned name. The length test leaves
        // at least one character for that name, so files that only look similar stay.
        if (name.size() > suffix + 1 && name.front() == '.' && name[name.size() - suffix] == '.' &&
            returned.contains(name.substr(1, name.size() - suffix - 1))) {
            fs::remove(entry.path(), error);
        }
    }
}

// One object serves one run. It holds references to the jobs, the hosts and the work folder, so
// these must outlive it.
class HostsRun {
  public:
    HostsRun(const RenderJobs& jobs, std::string parallel, const std::vector<HostLogin>& hosts,
             const RunFolder& work)
        : jobs_(jobs), parallel_(std::move(parallel)), hosts_(hosts), work_(work) {}

    RunOutcome run();

  private:
    std::string hostsLog() const { return jobs_.frames.name + ".hosts.log"; }
    void logLine(const std::string& line) const;
    void checkTheHosts();
    void removeTheFolders();
    void renderOnReadyHosts();
    bool start();
    void readStarts();
    void readEnds();
    void jobEnded(const JobEnd& end);
    void rayTracerFailed(std::size_t frameIndex, const std::string& reason);
    void hostFailed(std::size_t frameIndex, std::size_t job, const std::string& reason);
    void stopStarting();
    std::string hostShown(const std::string& key) const;

    const RenderJobs& jobs_;
    std::string parallel_;
    const std::vector<HostLogin>& hosts_;
    const RunFolder& work_;
    HostsChecked checked_;
    // Empty until start() knows the job log's path; readEnds() must not be called before.
    std::optional<JobLogReader> ends_;
    pid_t pid_ = -1;
    int startsFd_ = -1;
    bool startingStopped_ = false;
    // What came through the pipe and does not yet make a whole line.
    std::string startsText_;
    enum class JobState { waiting, running, ended };
    // States only move forward, from waiting to running to ended, or straight from waiting to
    // ended when the end is read first.
    std::vector<JobState> jobStates_;
    RunOutcome outcome_;
};

void HostsRun::logLine(const std::string& line) const {
    std::ofstream(hostsLog(), std::ios::app) << line << '\n';
}

RunOutcome HostsRun::run() {
    // Emptying the log first drops the messages of an earlier run and makes the size test at the
    // end speak for this run alone.
    std::ofstream(hostsLog(), std::ios::trunc).close();
    checkTheHosts();
    // The signal is asked about before the ready hosts, so a stop during the checks counts as an
    // interruption even when no host is ready, and not as a problem with the hosts.
    if (jobs_.signals.endSignal() != 0) {
        outcome_.interrupted = true;
    } else if (checked_.ready.empty()) {
        outcome_.problem =
            "no host of " + jobs_.options.hosts + " can render (each is left out above)";
    } else {
        renderOnReadyHosts();
    }
    removeTheFolders();
    // Asked again because a signal may have come during the rendering or the removal.
    outcome_.interrupted = outcome_.interrupted || jobs_.signals.endSignal() != 0;
    if (std::error_code error; fs::file_size(hostsLog(), error) == 0) {
        fs::remove(hostsLog(), error);
    }
    return outcome_;
}

void HostsRun::checkTheHosts() {
    std::vector<std::string> programs;
    for (const NeededProgram& program : renderPrograms(jobs_.frames.format)) {
        programs.emplace_back(program.name);
    }
    checked_ = checkHosts(hosts_, programs, jobs_.frames.setupFile, work_.path(), jobs_.signals);
    if (jobs_.signals.endSignal() != 0) {
        return;
    }
    for (const std::string& line : checked_.leftOut) {
        logLine(line);
        jobs_.progress.note("torvex render: " + line + "\n");
    }
}

void HostsRun::removeTheFolders() {
    // This goes through the folders made, not the hosts ready, so a folder on a host that was left
    // out later is removed too.
    for (const std::string& problem :
         removeHostFolders(hosts_, checked_.made, work_.path(), jobs_.signals)) {
        logLine(problem);
        jobs_.progress.note("torvex render: " + problem + "\n");
    }
}

void HostsRun::renderOnReadyHosts() {
    jobStates_.assign(jobs_.frames.toRender.size(), JobState::waiting);
    if (!start()) {
        return;
    }
    int requestsSeen = 0;
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) != pid_) {
        jobs_.signals.wait(longestWait, startsFd_);
        // A further request to end sends a further SIGTERM. Requests that arrive between two
        // rounds are joined: a count going from 1 to 3 sends one.
        if (const int requests = jobs_.signals.endRequests(); requests > requestsSeen) {
            // parallel stops its jobs on every host and waits for them.
            ::kill(pid_, SIGTERM);
            requestsSeen = requests;
        }
        readStarts();
        readEnds();
        jobs_.progress.tick();
    }
    // Parallel may have written between the last reading and its end. Without this second reading,
    // jobs that ended then would be taken as running below and their pictures never put in place.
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
    removeReturnTemporaries(jobs_);
    const bool interrupted = jobs_.signals.endSignal() != 0;
    // GNU parallel can end with the number of failed jobs, up to 100, and those are told frame by
    // frame. A higher status or a signal counts as its own failure only if no frame failed and no
    // stop was asked for, since over 100 failed jobs also give a high status.
    const bool failedItself = !WIFEXITED(status) || WEXITSTATUS(status) > 100;
    if (failedItself && !interrupted && outcome_.failures.empty()) {
        const std::string said = lastLine(wholeFile(hostsLog()));
        outcome_.problem = "GNU parallel ended with " + describeEnd(status) + "; " + hostsLog() +
                           (said.empty() ? " has its messages" : " says: " + said);
    }
}

// Returns false with outcome_.problem set when parallel could not be started; there is then no
// process to wait for and no pipe left open.
bool HostsRun::start() {
    const ParallelFiles files{.logins = work_.path() + "/logins",
                              .ssh = work_.path() + "/ssh",
                              .input = work_.path() + "/frames",
                              .jobLog = work_.path() + "/joblog"};
    std::string input;
    for (const std::size_t frame : jobs_.frames.toRender) {
        input += jobs_.frames.frames[frame].base + '\n';
        // A log of an earlier render must not speak for this one.
        std::error_code ignored;
        fs::remove(jobs_.frames.frames[frame].log(), ignored);
    }
    using fs::perms;
    // The ssh file is a script to be executed, so it alone gets the execute permission; all three
    // are closed to other users.
    if (!writeFile(files.input, input, perms::owner_read | perms::owner_write) ||
        !writeFile(files.logins, parallelLogins(hosts_, checked_.ready),
                   perms::owner_read | perms::owner_write) ||
        !writeFile(files.ssh, remoteLoginScript(hosts_, checked_.ready), perms::owner_all)) {
        outcome_.problem = "cannot write into " + work_.path() + ": " + std::strerror(errno);
        return false;
    }
    ends_.emplace(files.jobLog);
    int starts[2];
    if (::pipe2(starts, O_CLOEXEC) != 0) {
        outcome_.problem = std::string("cannot start GNU parallel: ") + std::strerror(errno);
        return false;
    }
    // rsync from 3.2.4 on quotes remote names itself, and parallel quotes
    // them too: names with blanks would not come back.
    const ProgramIo io{.logFile = hostsLog(),
                       .appendToLog = true,
                       .outputFd = starts[1],
                       .environment = {"RSYNC_OLD_ARGS=1"}};
    // With three ready hosts this is 4, one more than a frame needs to be tried once on each.
    const auto retries = static_cast<int>(checked_.ready.size()) + 1;
    pid_ = startProgram(parallel_, parallelCommand(jobs_, files, retries), io);
    // Kept at once, because the calls that follow can change errno before it is reported.
    const int error = errno;
    ::close(starts[1]);
    // With our copy of the writing end closed, the pipe can reach its end once parallel is gone.
    // The reading end must not block, or readStarts() would hold up the loop whenever no job
    // starts.
    startsFd_ = starts[0];
    ::fcntl(startsFd_, F_SETFL, O_NONBLOCK);
    if (pid_ < 0) {
        ::close(startsFd_);
        outcome_.problem = std::string("cannot start GNU parallel: ") + std::strerror(error);
        return false;
    }
    return true;
}

void HostsRun::readStarts() {
    char chunk[4096];
    // Reading stops when the pipe is empty or at its end. A line cut between two readings waits in
    // startsText_ for its rest.
    for (ssize_t count; (count = ::read(startsFd_, chunk, sizeof chunk)) > 0;) {
        startsText_.append(chunk, static_cast<std::size_t>(count));
    }
    // Each line is the job's number, marked with it too: "7\t7".
    for (std::size_t end; (end = startsText_.find('\n')) != std::string::npos;) {
        const std::string line = startsText_.substr(0, end);
        startsText_.erase(0, end + 1);
        // "7\t7" gives 7 and so place 6. A line without a number gives 0, which wraps round to the
        // largest value and fails the range test.
        const std::size_t job = std::strtoul(line.c_str(), nullptr, 10) - 1;
        // Only a waiting job is counted as started, so a start line that comes twice, or after the
        // job's end, changes nothing.
        if (job < jobStates_.size() && jobStates_[job] == JobState::waiting) {
            jobStates_[job] = JobState::running;
            jobs_.progress.started();
        }
    }
}

void HostsRun::readEnds() {
    for (const JobEnd& end : ends_->newEnds()) {
        jobEnded(end);
    }
}

// Turns the host's name in parallel's job log back into the one the user wrote, by comparing it
// with the key of each host. A name that matches none is shown as it is.
std::string HostsRun::hostShown(const std::string& key) const {
    for (std::size_t host = 0; host < hosts_.size(); ++host) {
        if (loginKey(hosts_, host) == key) {
            return hosts_[host].here ? "this machine" : "\"" + hosts_[host].shown + "\"";
        }
    }
    return key;
}

// Settles a frame once: its picture is put in place, or its leftovers are removed and the failure
// is recorded. A number out of range or a second end of the same job is ignored.
void HostsRun::jobEnded(const JobEnd& end) {
    const std::size_t job = end.sequence - 1;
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
    // Success alone does not prove that a picture came back. When the file is missing, notPlaced
    // stays empty and the cause is sorted out below.
    if (succeeded && fs::exists(frame.picture())) {
        notPlaced = placePicture(jobs_, frame, frame.picture(), wholeFile(frame.picture()));
        if (notPlaced.empty()) {
            jobs_.progress.finished(frame.picture());
            if (jobs_.placed) {
                jobs_.placed(frameIndex);
            }
            return;
        }
    }
    removePartialFiles(jobs_, frame);
    jobs_.progress.stopped();
    // After a stop was asked for, a job without a picture is not held against its frame.
    if (jobs_.signals.endSignal() != 0) {
        return;
    }
    const std::string host = hostShown(end.host);
    // With a time limit set, an end by signal is told as the limit running out: signal 15 under a
    // limit of 60 reads "within the --frame-timeout of 60 s". Without a limit it is told as a
    // failure of the host.
    const bool late = !succeeded && end.signal != 0 && jobs_.options.frameTimeout > 0;
    if (!notPlaced.empty()) {
        rayTracerFailed(frameIndex, notPlaced + " on " + host);
    } else if (late) {
        rayTracerFailed(frameIndex, "no picture within the --frame-timeout of " +
                                        std::to_string(jobs_.options.frameTimeout) + " s on " +
                                        host);
    } else if (!succeeded) {
        hostFailed(frameIndex, end.sequence,
                   "no host could render it; on the last, " + host + ", it ended with " +
                       (end.signal != 0 ? "signal " + std::to_string(end.signal)
                                        : "exit status " + std::to_string(end.exitStatus)));
    } else if (const std::string rayTracer = rayTracerEnd(frame.log()); !rayTracer.empty()) {
        // The job ended with 0 and yet has no picture, so the log that came back decides. If it
        // names no bad end of the ray tracer, the picture is reported as not returned.
        rayTracerFailed(frameIndex, rayTracer + " on " + host);
    } else {
        hostFailed(frameIndex, end.sequence, "its picture did not come back from " + host);
    }
    stopStarting();
}

void HostsRun::rayTracerFailed(std::size_t frameIndex, const std::string& reason) {
    outcome_.failures.push_back({frameIndex, reason});
    reportFailure(jobs_, outcome_.failures.back());
}

// The frame's own log holds nothing on it: the reason is in the hosts log.
void HostsRun::hostFailed(std::size_t frameIndex, std::size_t job, const std::string& reason) {
    outcome_.failures.push_back({frameIndex, reason});
    // job is parallel's number, counted from 1, because that is what marks the lines; the place in
    // jobStates_ would pick those of the job before.
    const std::vector<std::string> lines = linesOfJob(hostsLog(), job, mostLinesQuoted);
    std::string text =
        "torvex render: " + jobs_.frames.frames[frameIndex].scene + " failed (" + reason + ")";
    text += lines.empty() ? "; see " + hostsLog() + "\n" : "; " + hostsLog() + " says:\n";
    for (const std::string& line : lines) {
        text += "    " + line + "\n";
    }
    jobs_.progress.note(text);
}

// As on this machine: no frame starts after one failed, unless the others
// are to go on; those at work finish.
void HostsRun::stopStarting() {
    // On SIGHUP parallel starts no more jobs and lets the running ones finish. The flag keeps
    // later failures from sending it again.
    if (!jobs_.options.keepGoing && !startingStopped_) {
        ::kill(pid_, SIGHUP);
        startingStopped_ = true;
    }
}

}  // namespace

RunOutcome renderOnHosts(const RenderJobs& jobs, const std::string& parallel,
                         const std::vector<HostLogin>& hosts, const RunFolder& work) {
    return HostsRun(jobs, parallel, hosts, work).run();
}

}  // namespace torvex::cli
