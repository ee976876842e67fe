/*
 * Makes the single glTF file of an animation and turns its outcome into a message and an exit
 * status. makeGltf hands makeWithoutWindow two functions: one writes the file and reports progress
 * after frames, the other calls reportGlb once the progress line is gone.
 */
#include "cli/make_gltf.h"

#include <cmath>
#include <cstdio>

#include "cli/make_front_end.h"
#include "generator/animation.h"
#include "gltf/glb_animation.h"
#include "platform/end_requests.h"
#include "writers/output_file.h"
#include "writers/stale_temporaries.h"

namespace torvex::cli {

namespace {

// Says how the make went; returns the exit status.
int reportGlb(const std::string& name, gltf::GlbOutcome outcome, const MakeEnd& end) {
    switch (outcome) {
        case gltf::GlbOutcome::stopped:
            std::fprintf(stderr,
                         "torvex make: interrupted before %s was written; no partial file left\n",
                         name.c_str());
            // Follows the shell's convention: Ctrl-C is signal 2, so the status is 130.
            return 128 + end.endSignal;
        case gltf::GlbOutcome::tooLarge:
            std::fprintf(stderr,
                         "torvex make: %s would be larger than the 4 GiB a binary glTF file holds; "
                         "nothing written\n",
                         name.c_str());
            return 1;
        case gltf::GlbOutcome::written:
            break;
    }
    // Asked to end while the file was written: it is complete and stays.
    if (end.endSignal != 0) {
        std::fprintf(stderr, "torvex make: interrupted after %s was written whole\n", name.c_str());
        return 128 + end.endSignal;
    }
    // Only the success summary depends on the terminal and --quiet; the messages above are printed
    // regardless.
    if (end.onTerminal) {
        std::fprintf(stderr, "torvex make: wrote %s, %s in %s\n", name.c_str(),
                     formatBytes(outputBytesWritten).c_str(), formatDuration(end.seconds).c_str());
    }
    return 0;
}

}  // namespace

std::optional<int> gltfFps(std::string_view text) {
    const std::optional<double> value = wholeDecimalNumber(text);
    // A fraction such as 29.5 differs from its truncation and is refused. The range check comes
    // before the cast, so the value always fits an int.
    if (!value || *value != std::trunc(*value) || *value < 1 || *value > gltf::largestFps) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

int makeGltf(const SpiralParams& settings, int fps, bool quiet) {
    const std::string name = gltf::glbFileName(settings.fileName);
    return makeWithoutWindow(
        quiet,
        [&] {
            // What a killed run left here goes before this run writes.
            removeStaleTemporaries();
            // Assigns the whole struct, so counts left from before go back to their defaults.
            runProgress = {.framesToWrite = settings.frames};
            return gltf::writeGlbAnimation(outputFile, name, settings, fps, [](int framesDone) {
                runProgress.framesWritten = framesDone;
                // False tells the writer to stop, once the front end has fed a request to end.
                return !platform::endRequested();
            });
        },
        [&name](gltf::GlbOutcome outcome, const MakeEnd& end) {
            return reportGlb(name, outcome, end);
        });
}

}  // namespace torvex::cli
