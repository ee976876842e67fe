/*
 * Starts a program with fork and exec, its two output streams led back to the parent through pipes
 * or a pseudo-terminal, and gathers what it prints until it ends. The constructor launches, and
 * finishBy does the collecting and reaping for finish, finishWithin and the destructor. State is
 * carried by pid_, outFd_ and errFd_, where -1 means nothing left to signal, wait for or read.
 * waitUntilCatching and sendSignal belong between the start and the finish.
 */
#include "support/command.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace torvex::testing {

namespace {

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void execChild(const std::vector<std::string>& argv, const CommandOptions& options,
                            int outFd, int errFd) {
    ::dup2(outFd, STDOUT_FILENO);
    ::dup2(errFd, STDERR_FILENO);
    // Opened before the chdir below, so a relative path is resolved against the caller's folder,
    // not options.dir.
    const char* input = options.standardInput.empty() ? "/dev/null" : options.standardInput.c_str();
    ::dup2(::open(input, O_RDONLY), STDIN_FILENO);
    if (!options.dir.empty() && ::chdir(options.dir.c_str()) != 0) {
        ::_exit(127);
    }
    for (const std::string& name : options.unsetEnvironment) {
        ::unsetenv(name.c_str());
    }
    // Setting comes after unsetting, so a name in both lists ends up set.
    for (const auto& [name, value] : options.setEnvironment) {
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    if (options.fileSizeLimit) {
        // Soft and hard limit are equal, so an unprivileged program cannot raise its own limit
        // again.
        const rlimit limit{static_cast<rlim_t>(*options.fileSizeLimit),
                           static_cast<rlim_t>(*options.fileSizeLimit)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (options.addressSpaceLimit) {
        const rlimit limit{static_cast<rlim_t>(*options.addressSpaceLimit),
                           static_cast<rlim_t>(*options.addressSpaceLimit)};
        ::setrlimit(RLIMIT_AS, &limit);
    }
    // The test runner may ignore signals; the program starts as from a shell.
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGPIPE, SIG_DFL);
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    // execvp finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
}

// Does a single read, so it blocks only if poll has not reported the descriptor first. An
// interrupted read leaves fd open for the caller's next round.
void readAvailable(int& fd, std::string& into) {
    char chunk[65536];
    const ssize_t count = ::read(fd, chunk, sizeof chunk);
    if (count > 0) {
        into.append(chunk, static_cast<std::size_t>(count));
    } else if (count == 0 || errno != EINTR) {
        ::close(fd);  // the end, or EIO from a terminal whose other side closed
        fd = -1;
    }
}

}  // namespace

RunningCommand::RunningCommand(const std::vector<std::string>& argv,
                               const CommandOptions& options) {
    int out[2];
    int err[2];
    if (::pipe(out) != 0) {
        // pid_ and both descriptors are still -1, so a later finish returns the default result at
        // once.
        return;
    }
    const bool terminal = options.stderrOnTerminal;
    // openpty puts the terminal's master side in err[0] and the program's side in err[1], matching
    // the read and write ends of a pipe.
    if (terminal ? ::openpty(&err[0], &err[1], nullptr, nullptr, nullptr) != 0 : ::pipe(err) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(out[0]);
        ::close(err[0]);
        execChild(argv, options, out[1], err[1]);
    }
    ::close(out[1]);
    ::close(err[1]);
    // The parent's write ends are closed by now. Were they kept open, the reads would never reach
    // an end, even after the program exits.
    outFd_ = out[0];
    errFd_ = err[0];
}

RunningCommand::~RunningCommand() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        // Reaps the killed program, so no zombie remains.
        finish();
    }
}

void RunningCommand::sendSignal(int signal) const {
    // kill with -1 would signal every process the caller may signal, hence the guard.
    if (pid_ > 0) {
        ::kill(pid_, signal);
    }
}

namespace {

// The signals the process has handlers for: "SigCgt:" of /proc/PID/status,
// a mask in hexadecimal with bit n - 1 for signal n.  0 once it is gone.
std::uint64_t caughtSignals(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("SigCgt:")) {
            // Skips the seven characters of the label; stoull passes over the blank space before
            // the digits.
            return std::stoull(line.substr(7), nullptr, 16);
        }
    }
    return 0;
}

}  // namespace

bool RunningCommand::waitUntilCatching(const std::vector<int>& signals,
                                       std::chrono::milliseconds limit) const {
    std::uint64_t wanted = 0;
    for (const int signal : signals) {
        // SIGINT (2) and SIGTERM (15) together give 0x2 | 0x4000 = 0x4002.
        wanted |= std::uint64_t{1} << (signal - 1);
    }
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while ((caughtSignals(pid_) & wanted) != wanted) {
        // Checked after the mask, so even a zero limit gets one look at the handlers.
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

CommandResult RunningCommand::finish() {
    return finishBy(std::nullopt);
}

CommandResult RunningCommand::finishWithin(std::chrono::milliseconds limit) {
    return finishBy(std::chrono::steady_clock::now() + limit);
}

// Both streams are polled together, because a program blocked on one full pipe would never finish
// writing the other. Without giveUp the wait has no limit.
CommandResult RunningCommand::finishBy(
    std::optional<std::chrono::steady_clock::time_point> giveUp) {
    CommandResult result;
    while (outFd_ >= 0 || errFd_ >= 0) {
        int timeout = -1;
        if (giveUp) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                *giveUp - std::chrono::steady_clock::now());
            if (left.count() <= 0 && pid_ > 0) {
                ::kill(pid_, SIGKILL);
                // With the deadline gone, the loop waits without a timeout for the streams to
                // close, still collecting what was printed before the kill.
                giveUp.reset();
            }
            // The cast to milliseconds cuts off the fraction, so one is added: 4.7 ms left becomes
            // 4, and poll waits up to 5.
            timeout = giveUp ? static_cast<int>(left.count()) + 1 : -1;
        }
        // poll ignores an entry with a negative descriptor, so a stream that has ended drops out
        // while the other goes on.
        pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
        if (::poll(fds, 2, timeout) <= 0) {
            continue;
        }
        // Any event counts, not just POLLIN, since a closed pipe with no data left may report only
        // POLLHUP.
        if (fds[0].revents != 0) {
            readAvailable(outFd_, result.out);
        }
        if (fds[1].revents != 0) {
            readAvailable(errFd_, result.err);
        }
    }
    if (pid_ <= 0) {
        return result;
    }
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // The system may reuse the number once the program is reaped, so later signals and the
    // destructor must not use it.
    pid_ = -1;
    // An exit with 3 gives exitStatus 3 and signal 0; a death by SIGKILL gives -1 and 9.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

CommandResult runCommand(const std::vector<std::string>& argv, const CommandOptions& options) {
    return RunningCommand(argv, options).finish();
}

}  // namespace torvex::testing

namespace torvex::testing {

std::vector<std::string> torvexCommand(std::vector<std::string> args) {
    args.insert(args.begin(), TORVEX_BINARY);
    return args;
}

// args is taken by value, so the caller's base command line stays unchanged for further use.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

}  // namespace torvex::testing
