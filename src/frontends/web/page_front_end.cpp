#include "frontends/web/page_front_end.h"

#include "frontends/web/input.h"
#include "frontends/web/page_calls.h"
#include "frontends/web/run_files.h"
#include "menu/menu_state.h"
#include "platform/palette.h"
#include "platform/surface.h"
#include "spiral/params.h"

namespace web {
namespace {

// A busy program gives the page a turn this often (milliseconds), so input
// is taken and frames are drawn while it works.  A turn costs a few
// microseconds: the page answers through its task queue, not a timer.
// A MAKE run's finished files go to its zip as often.
constexpr double yieldInterval = 4.0;
// A busy program polls every few microseconds, and reading the clock is a
// call out to the page; it is read every so many polls, as many as keep
// the reads this far apart (milliseconds), and at most this many, so that
// polls that come slower all at once still yield soon.  Each wait starts
// the count afresh.
constexpr double clockReadInterval = 0.2;
constexpr int mostPollsPerClockRead = 64;

}  // namespace

std::string PageFrontEnd::open() {
    platform::feedMousePresent(true);
    listenForInput(*this);
    page::holdWrittenFiles();
    open_ = true;
    lastYield_ = readClock();
    present();
    return {};
}

void PageFrontEnd::close() {
    open_ = false;
}

// Busy: a turn for the page now and then, and the shown page at most once
// a display frame.  Waiting: the shown page if it changed, then sleep until
// input comes, or until the next display frame while the canvas is behind.
void PageFrontEnd::pump(bool waiting) {
    watchMakeRun();
    if (!open_) {
        return;
    }
    if (!waiting) {
        keepPageLive();
        presentIfDue();
        return;
    }
    presentIfDue();
    const bool upToDate = !shownPageChanged();
    page::noteIdle(upToDate);
    if (upToDate) {
        page::waitForInput();
    } else {
        page::waitForFrameOrInput();
    }
    wokeFromWait();
    presentIfDue();
}

// A paced flip is shown at the next display frame, as a page flip took
// effect at the next vertical retrace.  It waits for that frame while the
// flip before it has not been shown yet, so flips come at most one a
// frame; the first after a frame without one needs no wait.  An unpaced
// flip never waits: the page reaches the canvas at the next display frame.
void PageFrontEnd::pageShown() {
    watchMakeRun();
    if (!open_) {
        return;
    }
    if (!platform::flipsPaced()) {
        keepPageLive();
        presentIfDue();
        return;
    }
    if (page::frameNumber() == pacedFlipFrame_) {
        page::waitForFrame();
        wokeFromWait();
    } else {
        keepPageLive();
    }
    present();
    pacedFlipFrame_ = page::frameNumber();
}

// The page holds a run's files in the browser's memory, as one zip.
bool PageFrontEnd::takesFiles(std::uint64_t bytes) {
    const torvex::SpiralParams& params = torvex::spiralParams;
    makeRunning_ = page::takeRun(bytes, makeCommandFor(params), settingWords(params));
    makeUnpaced_ = false;
    zipName_ = params.fileName + ".zip";
    return makeRunning_;
}

void PageFrontEnd::textEntry(bool on) {
    page::textEntry(on);
}

void PageFrontEnd::keepPageLive() {
    if (busyNow() - lastYield_ >= yieldInterval) {
        page::yieldToPage();
        lastYield_ = readClock();
    }
}

double PageFrontEnd::busyNow() {
    if (++pollsSinceClockRead_ < pollsPerClockRead_) {
        return lastClockRead_;
    }
    const double before = lastClockRead_;
    const double now = readClock();
    if (now - before < clockReadInterval / 2 && pollsPerClockRead_ < mostPollsPerClockRead) {
        pollsPerClockRead_ *= 2;
    } else if (now - before > clockReadInterval * 2 && pollsPerClockRead_ > 1) {
        pollsPerClockRead_ /= 2;
    }
    return now;
}

// A wait gave the page its turn, and busy polls start counting afresh.
void PageFrontEnd::wokeFromWait() {
    pollsPerClockRead_ = 1;
    lastYield_ = readClock();
}

double PageFrontEnd::readClock() {
    pollsSinceClockRead_ = 0;
    lastClockRead_ = page::now();
    return lastClockRead_;
}

void PageFrontEnd::presentIfDue() {
    if (shownPageChanged() && page::frameNumber() != presentedFrame_) {
        present();
    }
}

bool PageFrontEnd::shownPageChanged() const {
    const int shown = platform::surface.visualPage;
    return shown != presentedPage_ ||
           platform::surface.pageVersion[static_cast<std::size_t>(shown)] != presentedVersion_;
}

void PageFrontEnd::present() {
    const int shown = platform::surface.visualPage;
    const platform::PagePixels& pixels = platform::pagePixels(shown);
    auto* out = rgba_.data();
    for (const std::uint8_t index : pixels) {
        const platform::Rgb& color = platform::palette[index & 15];
        out[0] = color.r;
        out[1] = color.g;
        out[2] = color.b;
        out[3] = 0xFF;
        out += 4;
    }
    page::present(rgba_);
    presentedPage_ = shown;
    presentedVersion_ = platform::surface.pageVersion[static_cast<std::size_t>(shown)];
    presentedFrame_ = page::frameNumber();
}

// A MAKE run writes its setup file, then turns pacing off while it writes
// its frames; pacing back on ends it.  Meanwhile each finished file goes
// to the zip, and leaves the folder.
void PageFrontEnd::watchMakeRun() {
    if (!makeRunning_) {
        return;
    }
    if (!platform::flipsPaced()) {
        makeUnpaced_ = true;
        if (busyNow() - lastZipped_ >= yieldInterval) {
            zipFinishedFiles();
        }
        return;
    }
    if (makeUnpaced_) {
        makeRunning_ = false;
        zipFinishedFiles();
        page::finishZip(zipName_);
    }
}

void PageFrontEnd::zipFinishedFiles() {
    lastZipped_ = readClock();
    const std::vector<std::string> names = finishedFiles();
    for (const std::string& name : names) {
        page::zipFile(name);
    }
    if (!names.empty() && !page::zipHasRoom()) {
        page::waitForZip();
    }
}

}  // namespace web
