// Quit's closing line never holds up the end and never ends it otherwise:
// with standard output's reader gone, or a pipe nobody reads, the program
// still ends at once with status 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "base/fatal.h"
#include "ui/waiting.h"

namespace torvex {
namespace {

// Fills the pipe behind fd until it takes no more.
void fill(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    const char block[4096] = {};
    while (::write(fd, block, sizeof block) > 0 || errno == EINTR) {
    }
    ::fcntl(fd, F_SETFL, flags);
}

TEST(ClosingLine, NeitherAGoneReaderNorAFullPipeHoldsUpTheEnd) {
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "a full pipe" : "no reader");
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        if (!full) {
            ::close(ends[0]);
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(ends[1], STDOUT_FILENO);
            if (full) {
                ::close(ends[0]);
                fill(STDOUT_FILENO);
            }
            ::alarm(10);  // a blocked end would be ended by SIGALRM
            prepareFailurePaths();
            leaveProgram();
        }
        ::close(ends[1]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (full) {
            ::close(ends[0]);
        }
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

}  // namespace
}  // namespace torvex
