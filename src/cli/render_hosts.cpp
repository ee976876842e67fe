#include "cli/render_hosts.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/render_process.h"
#include "cli/render_steps.h"

namespace torvex::cli {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto longestWait = 100ms;

// Stands for the frame's base name while the job's command is built; parallel
// puts each input line, quoted, where it stands.
constexpr char frameSlot = '\x01';

std::string shellQuoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// The text quoted for the shell, with parallel's {} where the base name goes.
std::string shellWordWithSlot(std::string_view text) {
    std::string word;
    std::size_t from = 0;
    for (std::size_t slot; (slot = text.find(frameSlot, from)) != std::string_view::npos;) {
        if (slot > from) {
            word += shellQuoted(text.substr(from, slot - from));
        }
        word += "{}";
        from = slot + 1;
    }
    if (from < text.size() || word.empty()) {
        word += shellQuoted(text.substr(from));
    }
    return word;
}

// The name with parallel's {} where the base name goes, for its options.
std::string withSlot(std::string text) {
    for (std::size_t slot; (slot = text.find(frameSlot)) != std::string::npos;) {
        text.replace(slot, 1, "{}");
    }
    return text;
}

Frame slotFrame(const FrameSet& set) {
    const std::string& scene = set.frames.front().scene;
    const std::string base(1, frameSlot);
    return {base, base + scene.substr(scene.rfind('.'))};
}

// The shell command each job runs on its host: it says when it starts,
// writes the picture under its partial name and renames it when the ray
// tracer succeeds.
std::string jobCommand(const RenderJobs& jobs) {
    const Frame frame = slotFrame(jobs.frames);
    std::string steps;
    for (const Command& command : renderSteps(jobs.frames.format, frame, jobs.options)) {
        steps += steps.empty() ? "" : " && ";
        for (const std::string& word : command) {
            steps += (&word == &command.front() ? "" : " ") + shellWordWithSlot(word);
        }
    }
    return "echo {#}; { " + steps + "; } > " + shellWordWithSlot(frame.log()) +
           " 2>&1 && mv -f -- " + shellWordWithSlot(frame.partialPicture()) + " " +
           shellWordWithSlot(frame.picture());
}

Command parallelCommand(const RenderJobs& jobs, const std::string& hostsFile,
                        const std::string& inputFile, const std::string& jobLog) {
    const Frame frame = slotFrame(jobs.frames);
    Command command = {"parallel", "--will-cite", "--sshloginfile", hostsFile};
    // The start lines as they come, and the ends with their status.
    command.insert(command.end(), {"--line-buffer", "--joblog", jobLog});
    // The setup file goes to each host once and is removed there after the
    // host's last job: no job's cleanup takes it from another that still
    // needs it.  Each job sends its scene file and brings back its picture
    // and log, into the login folder; on this machine (":") the job runs
    // here and nothing travels.
    command.insert(command.end(), {"--basefile", jobs.frames.setupFile, "--transferfile",
                                   withSlot(frame.scene), "--return", withSlot(frame.picture()),
                                   "--return", withSlot(frame.log()), "--cleanup"});
    if (jobs.options.jobs > 0) {
        command.insert(command.end(), {"--jobs", std::to_string(jobs.options.jobs)});
    }
    if (!jobs.options.keepGoing) {
        command.insert(command.end(), {"--halt", "soon,fail=1"});
    }
    command.insert(command.end(), {"--arg-file", inputFile, jobCommand(jobs)});
    return command;
}

// A file of its own in the temporary folder, removed with it.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::string_view purpose) {
        path_ = (fs::temp_directory_path() / ("torvex-" + std::string(purpose) + "-XXXXXX"));
        std::string pattern = path_.string();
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
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    std::string path() const { return path_.string(); }

  private:
    fs::path path_;
};

// One finished job of parallel's job log.
struct JobEnd {
    std::size_t sequence;  // from 1, in the order of the input
    std::string host;
    int exitStatus;
    int signal;
};

// Reads the lines parallel added to its job log since the last call.
class JobLogReader {
  public:
    explicit JobLogReader(std::string path) : path_(std::move(path)) {}

    std::vector<JobEnd> newEnds() {
        std::ifstream in(path_);
        in.seekg(static_cast<std::streamoff>(read_));
        std::vector<JobEnd> ends;
        for (std::string line; std::getline(in, line) && !in.eof();) {
            read_ += line.size() + 1;
            if (JobEnd end{}; parse(line, end)) {
                ends.push_back(std::move(end));
            }
        }
        return ends;
    }

  private:
    // "Seq Host Starttime JobRuntime Send Receive Exitval Signal Command",
    // tab-separated; the heading does not parse.
    static bool parse(const std::string& line, JobEnd& end) {
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; fields.size() < 8 && std::getline(in, field, '\t');) {
            fields.push_back(field);
        }
        if (fields.size() < 8 || fields[0].empty() || !std::isdigit(fields[0][0])) {
            return false;
        }
        end = {std::stoul(fields[0]), fields[1], std::stoi(fields[6]), std::stoi(fields[7])};
        return true;
    }

    std::string path_;
    std::size_t read_ = 0;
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
    JobLogReader ends_{jobLog_.path()};
    pid_t pid_ = -1;
    int startsFd_ = -1;
    std::string startsText_;
    std::vector<bool> started_;
    RunOutcome outcome_;
};

bool HostsRun::start() {
    {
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
    const int error = errno;
    ::close(starts[1]);
    startsFd_ = starts[0];
    ::fcntl(startsFd_, F_SETFL, O_NONBLOCK);
    if (pid_ < 0) {
        outcome_.problem = std::string("cannot start GNU parallel: ") + std::strerror(error);
        return false;
    }
    return true;
}

RunOutcome HostsRun::run() {
    started_.assign(jobs_.frames.toRender.size(), false);
    if (!start()) {
        return outcome_;
    }
    int requestsSeen = 0;
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) != pid_) {
        jobs_.signals.wait(longestWait, startsFd_);
        if (const int requests = jobs_.signals.endRequests(); requests > requestsSeen) {
            // parallel stops its jobs on every host and waits for them.
            ::kill(pid_, SIGTERM);
            requestsSeen = requests;
        }
        readStarts();
        readEnds();
        jobs_.progress.tick();
    }
    readStarts();
    readEnds();
    ::close(startsFd_);
    for (std::size_t job = 0; job < started_.size(); ++job) {
        if (started_[job]) {
            // Started and never ended: parallel was stopped.  A job of this
            // machine (":") rendered here.
            removePartialFiles(jobs_, jobs_.frames.frames[jobs_.frames.toRender[job]]);
            jobs_.progress.stopped();
        }
    }
    outcome_.interrupted = jobs_.signals.endSignal() != 0;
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
    for (std::size_t end; (end = startsText_.find('\n')) != std::string::npos;) {
        const std::string line = startsText_.substr(0, end);
        startsText_.erase(0, end + 1);
        const std::size_t job = std::strtoul(line.c_str(), nullptr, 10) - 1;
        if (job < started_.size() && !started_[job]) {
            started_[job] = true;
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
    if (job >= started_.size()) {
        return;
    }
    if (!started_[job]) {
        // It ended before its start line came, or never got to say it.
        jobs_.progress.started();
    }
    started_[job] = false;
    const std::size_t frameIndex = jobs_.frames.toRender[job];
    const Frame& frame = jobs_.frames.frames[frameIndex];
    const bool succeeded = end.exitStatus == 0 && end.signal == 0;
    if (succeeded && fs::exists(frame.picture())) {
        jobs_.progress.finished(frame.picture());
        return;
    }
    removePartialFiles(jobs_, frame);
    jobs_.progress.stopped();
    if (jobs_.signals.endSignal() != 0) {
        return;
    }
    const std::string reason = succeeded         ? "its picture did not come back"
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
