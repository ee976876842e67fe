// What a render shows while it runs: on a terminal one bar across all
// frames, redrawn in place; otherwise a line per finished frame.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "cli/progress_line.h"

namespace torvex::cli {

class RenderProgress {
  public:
    // total frames, of which alreadyDone were current before the run.
    RenderProgress(bool onTerminal, int total, int alreadyDone);

    void started() { ++inFlight_; }
    // A frame's picture is in place.
    void finished(std::string_view picture);
    // A frame ended without its picture.
    void stopped() { --inFlight_; }
    // A message of its own lines, printed above the bar.
    void note(std::string_view text);
    // Redraws the bar when it is due.
    void tick();
    void clear() { line_.clear(); }

  private:
    std::string barText() const;

    ProgressLine line_;
    int total_;
    int done_;
    int renderedNow_ = 0;
    int inFlight_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace torvex::cli
