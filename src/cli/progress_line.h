// One status line on standard error, redrawn in place on a terminal: the
// progress of a long command without a line scrolling per step.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/report_text.h"

namespace torvex::cli {

// Whether standard error is a terminal.
bool stderrIsTerminal();

class ProgressLine {
  public:
    using Clock = std::chrono::steady_clock;

    // A disabled line draws nothing: no terminal, or told to be quiet.
    explicit ProgressLine(bool enabled) : enabled_(enabled) {}
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ~ProgressLine() { clear(); }

    bool enabled() const { return enabled_; }
    // Whether show() would draw now: at most ten times a second, so a fast
    // loop may ask often and build its text only when it will be drawn.
    bool due() const;
    // Replaces the line by text, cut to the terminal's width.
    void show(std::string_view text);
    // Erases the line, so whatever is printed next starts on a clean line.
    void clear();

  private:
    bool enabled_;
    bool shown_ = false;
    Clock::time_point lastDrawn_{};
};

// "[=========>          ]": fraction (0 to 1) of width cells inside the
// brackets.
std::string progressBar(double fraction, int width);
// (Byte counts as a person reads them: formatBytes, base/report_text.h.)
// Seconds as a person reads them: "0.31 s", "12 s", "3:07", "1:02:03".
std::string formatDuration(double seconds);

}  // namespace torvex::cli
