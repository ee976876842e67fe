/*
 * Ends a failing run in a fixed order: the installed clean-up hooks, the report, the error line,
 * then the end of the program.
 */
#include "base/fatal.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <new>

#include "base/program_end.h"
#include "platform/console.h"

namespace torvex {

FatalCleanup fatalCleanup;

void fatal(std::string_view message, std::string_view report) {
    if (fatalCleanup.removeMouseHandler != nullptr) {
        fatalCleanup.removeMouseHandler();
    }
    if (fatalCleanup.leaveGraphics != nullptr) {
        fatalCleanup.leaveGraphics();
    }
    if (fatalCleanup.discardOutput != nullptr) {
        fatalCleanup.discardOutput();
    }
    if (fatalCleanup.clearStatusLine != nullptr) {
        fatalCleanup.clearStatusLine();
    }
    if (!report.empty()) {
        std::fwrite(report.data(), 1, report.size(), stderr);
    }
    // No allocation here: fatal may be reporting that memory ran out.
    std::array<char, 160> line{};
    const int length = std::snprintf(line.data(), line.size(), "\nTORVEX ERR: %.*s.\n",
                                     static_cast<int>(message.size()), message.data());
    // snprintf returns the length the whole line needed, not what fitted: a 200-character message
    // needs 215, and min cuts that to the 159 characters the buffer holds.
    platform::consolePrint(
        {line.data(), std::min(static_cast<std::size_t>(length), line.size() - 1)});
    endProgram(1);
}

void prepareFailurePaths() {
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    // operator new calls its handler again until memory is found; fatal does not return, so there
    // is no endless retry.
    std::set_new_handler([] { fatal("Unable to allocate memory"); });
}

}  // namespace torvex
