/*
 * Turns signals into a polite request to end and keeps the progress line current while a make
 * runs. The handler only stores numbers; pump, called during the run, passes them on and redraws
 * when due. The constructor takes over the signals and the fatal cleanup hook, and the destructor
 * gives both back.
 */
#include "cli/make_front_end.h"

#include <string>

#include "base/fatal.h"
#include "generator/animation.h"
#include "writers/output_file.h"

namespace torvex::cli {

namespace {

// The position here is also the index into previous_, which has room for three.
constexpr int endSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Written by the handler, read by the polls.
volatile std::sig_atomic_t firstEndSignal = 0;
volatile std::sig_atomic_t endSignalCount = 0;

extern "C" void noteEndSignal(int signal) {
    if (firstEndSignal == 0) {
        firstEndSignal = signal;
    }
    // Written out because C++20 deprecates ++ on a volatile.
    endSignalCount = endSignalCount + 1;
}

std::string progressText(double elapsed) {
    const RunProgress& run = runProgress;
    const double done =
        run.framesToWrite > 0 ? static_cast<double>(run.framesWritten) / run.framesToWrite : 0.0;
    const double rate = elapsed > 0.0 ? static_cast<double>(outputBytesWritten) / elapsed : 0.0;
    // With 9 of 36 frames after 10 s, done is 0.25 and 10 * 0.75 / 0.25 gives 30 s left. Before
    // the first frame there is no estimate, and -1 stands for that.
    const double left = run.framesWritten > 0 ? elapsed * (1.0 - done) / done : -1.0;
    return progressBar(done, 24) + " " + std::to_string(run.framesWritten) + "/" +
           std::to_string(run.framesToWrite) + " frames  " + formatBytes(outputBytesWritten) +
           "  " + formatBytes(static_cast<std::uint64_t>(rate)) + "/s  " + formatDuration(left) +
           " left";
}

// The progress line of the make that runs, cleared before a fatal end
// reports.
ProgressLine* shownProgress = nullptr;

}  // namespace

MakeFrontEnd::MakeFrontEnd(bool showProgress) : progress_(showProgress) {
    shownProgress = &progress_;
    fatalCleanup.clearStatusLine = [] {
        if (shownProgress != nullptr) {
            shownProgress->clear();
        }
    };
    // Reset before the handlers go in; afterwards, a signal just received could be wiped out.
    firstEndSignal = 0;
    endSignalCount = 0;
    struct sigaction action {};
    action.sa_handler = noteEndSignal;
    sigemptyset(&action.sa_mask);
    // Lets system calls such as a write resume after the handler instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(endSignals); ++i) {
        sigaction(endSignals[i], &action, &previous_[i]);
    }
}

MakeFrontEnd::~MakeFrontEnd() {
    fatalCleanup.clearStatusLine = nullptr;
    shownProgress = nullptr;
    for (std::size_t i = 0; i < std::size(endSignals); ++i) {
        sigaction(endSignals[i], &previous_[i], nullptr);
    }
}

void MakeFrontEnd::pump(bool) {
    // Signals that arrive between two polls count as one request: a count of 3 against 0 fed feeds
    // once.
    if (const int count = endSignalCount; count > requestsFed_) {
        requestsFed_ = count;
        platform::feedEndRequest();
    }
    if (progress_.due()) {
        drawProgress();
    }
}

void MakeFrontEnd::drawProgress() {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
    progress_.show(progressText(elapsed.count()));
}

int MakeFrontEnd::endSignal() const {
    return firstEndSignal;
}

}  // namespace torvex::cli
