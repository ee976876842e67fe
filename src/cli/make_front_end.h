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

}  // namespace torvex::cli
