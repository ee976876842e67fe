// Running a piece of the program in a child process, to see how it ends.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace torvex::testing {

struct ChildResult {
    int status = -1;  // exit status, -1 when it did not exit normally
    std::string output;
};

// Runs body in a child process with its standard output captured.
inline ChildResult runInChild(const std::function<void()>& body) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return {};
    }
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        body();
        std::fflush(stdout);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    ChildResult result;
    char chunk[256];
    for (ssize_t n; (n = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;) {
        result.output.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

inline std::string fatalLine(std::string_view message) {
    return "\nTORVEX ERR: " + std::string(message) + ".\n";
}

}  // namespace torvex::testing
