/*
 * Counts frames as they finish and reports them on stderr, as a redrawn bar or as one line per
 * frame. Finishing a frame moves it from the frames in flight to those done, and tick builds the
 * bar from these counters.
 */
#include "cli/render/progress.h"

#include <cstdio>

namespace torvex::cli {

RenderProgress::RenderProgress(bool onTerminal, int total, int alreadyDone)
    : line_(onTerminal), total_(total), done_(alreadyDone) {}

void RenderProgress::finished(std::string_view picture) {
    --inFlight_;
    ++done_;
    ++renderedNow_;
    if (!line_.enabled()) {
        std::fprintf(stderr, "torvex render: %.*s (%d of %d)\n", static_cast<int>(picture.size()),
                     picture.data(), done_, total_);
    }
}

void RenderProgress::note(std::string_view text) {
    // The bar goes first, so that the text does not land on its line.
    line_.clear();
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

void RenderProgress::tick() {
    if (line_.due()) {
        line_.show(barText());
    }
}

// The time left from this run's pace: the frames rendered before it say
// nothing about it.
std::string RenderProgress::barText() const {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
    const int left = total_ - done_;
    // With 10 of 40 frames done beforehand and 5 rendered in 20 s, 25 are left at 4 s each: 100 s.
    // Before the first finish there is no pace to divide by.
    const double secondsLeft =
        renderedNow_ > 0 ? elapsed.count() / renderedNow_ * left : (left == 0 ? 0.0 : -1.0);
    const double fraction = total_ > 0 ? static_cast<double>(done_) / total_ : 1.0;
    return progressBar(fraction, 20) + " " + std::to_string(done_) + "/" + std::to_string(total_) +
           " frames  " + std::to_string(inFlight_) + " rendering  " +
           formatDuration(elapsed.count()) + " elapsed  " + formatDuration(secondsLeft) + " left";
}

}  // namespace torvex::cli
