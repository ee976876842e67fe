/*
 * Plays a list of scripted steps into the platform's input from inside the running program. Each
 * call of pump() checks the step at next_ against its pacing, has execute() feed it or save a
 * page, and lets advance() restart the counts that the following step is measured from. When the
 * steps run out while the program waits, or too many polls pass without a step, the shown page is
 * saved, a marker file is written and the process ends on the spot.
 */
#include "frontends/headless/device.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "frontends/headless/keys.h"
#include "platform/mouse_driver.h"
#include "platform/surface.h"

namespace headless {
namespace {

std::uint16_t buttonBit(Button button) {
    return button == Button::left ? platform::leftButtonBit : platform::rightButtonBit;
}

// The shown and drawing pages are looked up at the moment of the capture, while page0 and page1
// stay fixed whatever role they have then.
int pageIndex(Page page) {
    switch (page) {
        case Page::shown:
            return platform::surface.visualPage;
        case Page::drawing:
            return platform::surface.activePage;
        case Page::page0:
            return 0;
        case Page::page1:
            return 1;
    }
    return 0;
}

}  // namespace

// Only names the paths: makeSessionFolder() creates the two inner folders, and the child's
// freopen() creates the output file.
SessionFolders foldersOf(const std::filesystem::path& root) {
    return {root, root / "work", root / "captures", root / "stdout.txt"};
}

ScriptedDevice::ScriptedDevice(std::vector<ScriptStep> steps, std::string graphicsFailure,
                               std::filesystem::path captureFolder, std::uint64_t pollLimit,
                               std::uint64_t fileRoom, std::size_t* stepsTaken)
    : steps_(std::move(steps)),
      flipsAtStepStart_(platform::surface.flipCount),
      pollsAtStepStart_(platform::pollCount()),
      graphicsFailure_(std::move(graphicsFailure)),
      captureFolder_(std::move(captureFolder)),
      pollLimit_(pollLimit),
      fileRoom_(fileRoom),
      stepsTaken_(stepsTaken) {}

std::string ScriptedDevice::open() {
    return graphicsFailure_;
}

// Steps are taken only while the program waits for input, one input step
// per waiting point; captures go first.  A step paced by page flips is
// taken at the first poll after its flips, waiting or not.
void ScriptedDevice::pump(bool waiting) {
    // Counted from the last step taken, not from the start: with a limit of 100, the program is
    // ended once 101 polls have passed without a step.
    if (platform::pollCount() - pollsAtStepStart_ > pollLimit_) {
        captureFinal();
        endChild(watchdogMarker, ranOutStatus);
    }
    while (next_ < steps_.size()) {
        const ScriptStep& step = steps_[next_];
        if (step.afterFlips >= 0) {
            // With 10 flips at the last step and afterFlips 3, the step is held until the count
            // reaches 13.
            if (platform::surface.flipCount - flipsAtStepStart_ <
                static_cast<std::uint64_t>(step.afterFlips)) {
                return;
            }
        } else if (step.afterPolls >= 0) {
            if (platform::pollCount() - pollsAtStepStart_ <
                static_cast<std::uint64_t>(step.afterPolls)) {
                return;
            }
        } else if (!waiting) {
            return;
        }
        const bool input = step.kind != ScriptStep::Kind::capture;
        execute(step);
        advance();
        // Leaving after one input lets the program respond first: a capture scripted after a key
        // is taken at a later call, not in the same one. Captures don't leave, so several in a row
        // can be taken together.
        if (input) {
            return;
        }
    }
    // Reached only when the steps are used up. A program that polls without waiting may go on and
    // end by itself.
    if (waiting) {
        captureFinal();
        endChild(ranOutMarker, ranOutStatus);
    }
}

void ScriptedDevice::advance() {
    ++next_;
    *stepsTaken_ = next_;
    flipsAtStepStart_ = platform::surface.flipCount;
    pollsAtStepStart_ = platform::pollCount();
}

void ScriptedDevice::execute(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    switch (step.kind) {
        case Kind::keys:
            for (const std::uint16_t word : step.keyWords) {
                platform::feedKeyWord(word);
            }
            break;
        case Kind::motion:
            platform::feedMouseMotion(step.dx, step.dy);
            break;
        case Kind::position:
            platform::feedMousePosition(step.dx, step.dy);
            break;
        case Kind::buttonDown:
            platform::feedMouseButton(buttonBit(step.button), true);
            break;
        case Kind::buttonUp:
            platform::feedMouseButton(buttonBit(step.button), false);
            break;
        case Kind::click:
            // Both halves go in during one call, so the program doesn't run between press and
            // release.
            platform::feedMouseButton(buttonBit(step.button), true);
            platform::feedMouseButton(buttonBit(step.button), false);
            break;
        case Kind::requestEnd:
            platform::feedEndRequest();
            break;
        case Kind::refuseFiles:
            platform::feedFilesRefused();
            break;
        case Kind::capture:
            capture(step.captureName, step.page);
            break;
    }
}

// Each capture is a raw page file; the index file maps them to their names
// (a name may hold any character but a line end).
void ScriptedDevice::capture(const std::string& name, Page page) {
    const std::string file = std::to_string(captureCount_++) + ".raw";
    const auto& pixels = platform::pagePixels(pageIndex(page));
    std::ofstream raw(captureFolder_ / file, std::ios::binary);
    raw.write(reinterpret_cast<const char*>(pixels.data()),
              static_cast<std::streamsize>(pixels.size()));
    // Reopened for each capture, hence the append mode; closing it at the end of the function puts
    // the line on disk before any later _exit().
    std::ofstream index(captureFolder_ / "index.txt", std::ios::app);
    index << file << '\t' << name << '\n';
}

void ScriptedDevice::captureFinal() {
    if (!finalTaken_) {
        finalTaken_ = true;
        capture("final", Page::shown);
    }
}

// _exit() skips exit hooks and stdio's own flushing, so callers take the final page beforehand and
// standard output is flushed here. The marker's stream is a temporary, closed at the end of its
// statement, so the file is complete by then.
void ScriptedDevice::endChild(const char* marker, int status) {
    std::ofstream(captureFolder_ / marker) << "polls " << platform::pollCount() << '\n';
    std::fflush(stdout);
    _exit(status);
}

}  // namespace headless
