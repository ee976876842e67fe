/*
 * Blocks the watched signals and takes them from a signalfd, so they are acted on only inside
 * wait(). There poll wakes on that descriptor or the caller's own, and readSignals turns what is
 * pending into the first end signal and a count.
 */
#include "cli/render/signals.h"

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <array>

namespace torvex::cli {

namespace {

constexpr std::array<int, 3> endSignals = {SIGINT, SIGTERM, SIGHUP};

sigset_t watchedSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : endSignals) {
        sigaddset(&set, signal);
    }
    sigaddset(&set, SIGCHLD);
    return set;
}

}  // namespace

SignalWatch::SignalWatch() {
    const sigset_t watched = watchedSignals();
    ::sigprocmask(SIG_BLOCK, &watched, &previousMask_);
    fd_ = ::signalfd(-1, &watched, SFD_NONBLOCK | SFD_CLOEXEC);
}

SignalWatch::~SignalWatch() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    ::sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
}

bool SignalWatch::wait(std::chrono::milliseconds timeout, int fd) {
    std::array<pollfd, 2> fds = {{{fd_, POLLIN, 0}, {fd, POLLIN, 0}}};
    const nfds_t count = fd >= 0 ? 2 : 1;
    if (::poll(fds.data(), count, static_cast<int>(timeout.count())) <= 0) {
        // A timeout and a failed poll both count as nothing to read.
        return false;
    }
    if (fds[0].revents != 0) {
        readSignals();
    }
    return count == 2 && fds[1].revents != 0;
}

void SignalWatch::readSignals() {
    signalfd_siginfo info{};
    // The descriptor does not block, so the read that finds no further signal fails and ends the
    // loop.
    while (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        const int signal = static_cast<int>(info.ssi_signo);
        if (signal == SIGCHLD) {
            // An ended child only has to wake the wait; it is no request to end.
            continue;
        }
        if (endSignal_ == 0) {
            endSignal_ = signal;
        }
        ++endRequests_;
    }
}

}  // namespace torvex::cli
