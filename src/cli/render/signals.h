// The signals a render waits for: Ctrl-C, SIGTERM and SIGHUP, which ask it
// to end, and the end of a child.  They are blocked and read from a
// descriptor, so the waits see them without a handler racing them.
#pragma once

#include <signal.h>

#include <chrono>

namespace torvex::cli {

// The longest a render's waits last: often enough for the progress bar's
// clock, while signals, ended children and closed pictures wake them at
// once.
inline constexpr std::chrono::milliseconds longestWait{100};
// A program of the render that does not end at SIGTERM within this long is
// killed.
inline constexpr std::chrono::seconds stopGrace{5};

class SignalWatch {
  public:
    SignalWatch();
    ~SignalWatch();  // the signals are as they were before
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // Waits until a signal comes, fd (when not -1) has something to read,
    // or timeout passes.  Returns whether fd has something to read.
    bool wait(std::chrono::milliseconds timeout, int fd = -1);

    // The signal that asked for the end first; 0 for none.
    int endSignal() const { return endSignal_; }
    // How many times the end was asked for.
    int endRequests() const { return endRequests_; }

  private:
    void readSignals();

    sigset_t previousMask_{};
    int fd_ = -1;
    int endSignal_ = 0;
    int endRequests_ = 0;
};

}  // namespace torvex::cli
