// The front end of a MAKE without a window: Ctrl-C, SIGTERM and SIGHUP
// become the request to end, and the progress line is kept up to date.
#pragma once

#include <array>
#include <chrono>
#include <csignal>

#include "cli/progress_line.h"
#include "platform/front_end.h"

namespace torvex::cli {

class MakeFrontEnd : public platform::FrontEnd {
  public:
    // Installs the signal handlers, until it is destroyed; progress is drawn
    // when showProgress.
    explicit MakeFrontEnd(bool showProgress);
    ~MakeFrontEnd() override;
    MakeFrontEnd(const MakeFrontEnd&) = delete;
    MakeFrontEnd& operator=(const MakeFrontEnd&) = delete;

    std::string open() override { return "no display"; }
    void close() override {}
    void pump(bool waiting) override;
    void pageShown() override {}

    // The signal that asked for the end first; 0 for none.
    int endSignal() const;
    // Erases the progress line.
    void clearProgress() { progress_.clear(); }

  private:
    void drawProgress();

    ProgressLine progress_;
    // What Ctrl-C, SIGTERM and SIGHUP did before, done again afterwards.
    std::array<struct sigaction, 3> previous_{};
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    int requestsFed_ = 0;
};

// How a make without a window ended: how long it ran, the signal that
// asked for its end (0 for none), and whether standard error showed its
// progress (a terminal, not told to be quiet).
struct MakeEnd {
    double seconds;
    int endSignal;
    bool onTerminal;
};

// Runs run() timed, with a MakeFrontEnd as the platform's front end, and
// erases the progress line after it; then, with the signal handlers still
// in place, returns report(what run returned, const MakeEnd&): the exit
// status.
template <typename Run, typename Report>
int makeWithoutWindow(bool quiet, Run run, Report report) {
    const bool onTerminal = !quiet && stderrIsTerminal();
    MakeFrontEnd frontEnd(onTerminal);
    platform::setFrontEnd(&frontEnd);
    const auto start = std::chrono::steady_clock::now();
    const auto outcome = run();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    frontEnd.clearProgress();
    platform::setFrontEnd(nullptr);
    return report(outcome, MakeEnd{seconds.count(), frontEnd.endSignal(), onTerminal});
}

}  // namespace torvex::cli
