/*
 * Starts a batch of shell commands side by side and gathers how each ended and what it said. start
 * sends a command's output and errors to files, so no full pipe can block it; runHostCalls then
 * polls them all in one loop until each has ended or been killed, and reads the files only after
 * that. Results keep the order of the calls.
 */
#include "cli/render/host_calls.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>

#include "cli/render/process.h"
#include "cli/render/whole_files.h"

namespace torvex::cli {

namespace {

using Clock = std::chrono::steady_clock;

// pid is above 0 only while the call runs: -1 marks one that never started or has been waited for.
struct Running {
    pid_t pid = -1;
    std::string outFile;
    std::string errFile;
};

Running start(const HostCall& call, const std::string& base, HostCallResult& result) {
    Running running{-1, base + ".out", base + ".err"};
    const int outFd =
        ::open(running.outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int inFd =
        call.inputFile.empty() ? -1 : ::open(call.inputFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (outFd < 0 || (!call.inputFile.empty() && inFd < 0)) {
        result.errorText = std::string("cannot start ssh: ") + std::strerror(errno);
    } else {
        // A process group of its own lets the kill in runHostCalls reach the shell together with
        // what it started.
        const ProgramIo io{.logFile = running.errFile,
                           .inputFd = inFd,
                           .outputFd = outFd,
                           .ownProcessGroup = true};
        running.pid = startProgram("/bin/sh", {"sh", "-c", call.shellText}, io);
        if (running.pid < 0) {
            result.errorText = std::string("cannot start ssh: ") + std::strerror(errno);
        }
    }
    for (const int fd : {outFd, inFd}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    return running;
}

}  // namespace

bool HostCallResult::succeeded() const {
    return ran && WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0;
}

std::vector<HostCallResult> runHostCalls(const std::vector<HostCall>& calls,
                                         const std::string& folder, std::string_view purpose,
                                         std::chrono::seconds limit, SignalWatch& signals) {
    std::vector<HostCallResult> results(calls.size());
    std::vector<Running> running;
    for (std::size_t call = 0; call < calls.size(); ++call) {
        const std::string base = folder + "/" + std::string(purpose) + "-" + std::to_string(call);
        running.push_back(start(calls[call], base, results[call]));
    }
    const Clock::time_point timeUp = Clock::now() + limit;
    // With no request so far the bar is 1, so the first is let pass and the second ends the calls;
    // with 2 already made, the third does.
    const int requestsBefore = std::max(signals.endRequests(), 1);
    auto stillRunning = [&running] {
        return std::any_of(running.begin(), running.end(),
                           [](const Running& call) { return call.pid > 0; });
    };
    while (stillRunning()) {
        signals.wait(longestWait);
        const bool timeIsUp = Clock::now() >= timeUp;
        const bool giveUp = timeIsUp || signals.endRequests() > requestsBefore;
        for (std::size_t call = 0; call < running.size(); ++call) {
            pid_t& pid = running[call].pid;
            if (pid <= 0) {
                continue;
            }
            int status = 0;
            // Asked before giveUp counts, so a call that ended just as its time ran out still
            // keeps its result.
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                results[call].ran = true;
                results[call].waitStatus = status;
                pid = -1;
            } else if (giveUp) {
                ::kill(-pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                // A call ended by request is left with neither ran nor tooSlow set.
                results[call].tooSlow = timeIsUp;
                pid = -1;
            }
        }
    }
    for (std::size_t call = 0; call < running.size(); ++call) {
        // A text that is here already is the reason start failed, which the files must not
        // overwrite.
        if (results[call].errorText.empty()) {
            results[call].output = wholeFile(running[call].outFile);
            results[call].errorText = wholeFile(running[call].errFile);
        }
    }
    return results;
}

std::string lastLine(const std::string& text) {
    std::string last;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line, '\n');) {
        // A line "closed." with a carriage return behind it gives "closed."; a line of nothing but
        // blanks leaves the one before it standing.
        std::replace(line.begin(), line.end(), '\r', ' ');
        if (const std::size_t end = line.find_last_not_of(' '); end != std::string::npos) {
            last = line.substr(0, end + 1);
        }
    }
    return last;
}

}  // namespace torvex::cli
