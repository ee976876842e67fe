/*
 * Forks a child whose standard output feeds a pipe, reads the pipe to its end in the parent, then
 * reaps the child and decodes its status.
 */
#include "support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace torvex::testing {

ChildResult runInChild(const std::function<void()>& body) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return {};
    }
    // Text still buffered here would be copied into the child and turn up in its captured output.
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return {};
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        body();
        // _exit skips the stdio buffers, so they are flushed by hand.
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

}  // namespace torvex::testing
