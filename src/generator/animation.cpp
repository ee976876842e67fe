#include "generator/animation.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "generator/free_space.h"
#include "generator/kolor_entries.h"
#include "generator/preview.h"
#include "generator/run_size.h"
#include "mouse/mouse.h"
#include "platform/end_requests.h"
#include "platform/front_end.h"
#include "platform/keyboard.h"
#include "spiral/geometry.h"
#include "spiral/params.h"
#include "spiral/vector4.h"
#include "writers/older_frames.h"
#include "writers/output_file.h"
#include "writers/scene_writer.h"
#include "writers/side_workers.h"
#include "writers/stale_temporaries.h"

namespace torvex {

RunProgress runProgress;

namespace {

// The state of one run; nothing survives from one run to the next.
struct Run {
    const SpiralParams& params;
    const SceneWriter& writer;
    bool make = false;
    bool preview = true;  // drawn on the screen; a run without a window draws nothing
    std::unique_ptr<TextBuffer> nameBuffer{};
    std::unique_ptr<Vector4[]> vertexBlock{};
    std::span<Vector4> vertices{};
    double twistStep = 0.0;
    int frameCount = 0;  // int, so the loop to frameCount ends even for 32767 frames
    double axisStep = 0.0;
    double twist = 0.0;
    double axisAngle = 0.0;
    int frameIndex = 0;
    double cornerAngle = 0.0;
};

// A key waiting, a mouse button down, or the request to end (the window
// closed, SIGINT, SIGTERM).  The key is only tested, never read, so that
// the menu gets it after the run; kbhit hands the driver's presses to the
// handler, so the button state is current right after it.  After the
// request to end the frame and its file are completed (unless a second
// request gives the frame up), and the Run command's end then ends the
// program.
//
// A check makes two input polls and a frame start two more, and drawing
// comes between checks, so a run never makes as many polls in a row without
// drawing as the platform would take for a program waiting for the user.
bool stopRequestPresent() {
    return platform::kbhit() || (mouseState.buttons & bothButtons) != 0 || platform::endRequested();
}

// Frames of more work than this (lines the preview draws and element lines
// written) take more than a few tens of milliseconds.  In such a frame the
// checks also come every workPerCheck lines within a level, and in TEST,
// which writes nothing, a stop abandons the frame at once; every smaller
// frame finishes as it always did.  A count of lines, not a clock, so that
// a run goes the same way every time.
constexpr std::int64_t largeFrameWork = 4'000'000;
constexpr std::int64_t workPerCheck = 65'536;

// The checks of one frame.
struct FrameChecks {
    bool large = false;
    std::size_t sidesPerCheck = 0;
    std::size_t sidesToCheck = 0;  // until the next check within a level
    bool stop = false;             // a stop request came at one of them
};

// About the element lines a side writes: a sphere and a cone a layer, and
// the cone joining the layers.
std::int64_t elementLinesPerSide(const SpiralParams& p) {
    return 2 * std::int64_t{p.layers} + 2;
}

std::int64_t elementLines(const SpiralParams& p) {
    return std::int64_t{p.sides} * p.levels * elementLinesPerSide(p);
}

FrameChecks frameChecksFor(const Run& run, bool written, const AxisTurn& turn) {
    const SpiralParams& p = run.params;
    const std::int64_t drawn = run.preview ? previewLinesPerSide(p.layers, turn) : 0;
    // A frame neither drawn nor written would still cost its geometry.
    const std::int64_t sideWork =
        std::max<std::int64_t>(1, drawn + (written ? elementLinesPerSide(p) : 0));
    const std::int64_t work = std::int64_t{p.sides} * p.levels * sideWork;
    const auto perCheck =
        static_cast<std::size_t>(std::max<std::int64_t>(1, workPerCheck / sideWork));
    return {.large = work > largeFrameWork, .sidesPerCheck = perCheck, .sidesToCheck = perCheck};
}

// The front end that keeps a MAKE run's files could take no more of them.
bool filesRefused(const Run& run) {
    return run.make && platform::filesRefused();
}

// A check within a frame: notes a stop request, and tells whether the
// frame is to be given up now.  A written frame is completed for a key, a
// button or the request to end, since its file must be whole; only a
// second request to end gives it up, or the front end refusing the run's
// files.
bool abandonAt(const Run& run, FrameChecks& checks) {
    checks.stop = stopRequestPresent() || checks.stop;
    if (run.make) {
        return platform::endRequests() >= 2 || filesRefused(run);
    }
    return checks.large && checks.stop;
}

// At the start of a frame only a key stops the run, or the request to end,
// which counts as one: a button held there lets the frame begin.
bool keyOrEndRequest(const Run& run) {
    return platform::kbhit() || platform::endRequested() || filesRefused(run);
}

// All the files of the run, at most; past 2^64 - 1 bytes, that.
std::uint64_t runFilesSize(const SpiralParams& params) {
    const RunFileSizes sizes = runFileSizes(params);
    std::uint64_t total = sizes.setup;
    for (const std::uint64_t frame : sizes.frames) {
        if (frame > std::numeric_limits<std::uint64_t>::max() - total) {
            return std::numeric_limits<std::uint64_t>::max();
        }
        total += frame;
    }
    return total;
}

// How far a MAKE run had come, for the line of a failed write: "3 of 10
// frames are whole (TRVX000.pov to TRVX002.pov)".
std::string framesWholeNote(const Run& run) {
    const int whole = runProgress.framesWritten;
    std::string note = std::to_string(whole) + " of " + std::to_string(runProgress.framesToWrite) +
                       " frames are whole";
    if (whole > 0) {
        const std::string_view base = run.params.fileName;
        TextBuffer name{};
        note += " (" + std::string(run.writer.frameFileName(name, base, 0));
        if (whole > 1) {
            note += " to " + std::string(run.writer.frameFileName(name, base, whole - 1));
        }
        note += ")";
    }
    return note;
}

// A run whose files cannot fit into the folder's free space writes none of
// them: it ends as a failed write ends.
void refuseWhatCannotFit(const SpiralParams& params) {
    if (const std::optional<SpaceShortage> shortage = spaceShortage(params)) {
        fatal("Unable to write output file",
              "torvex: " + shortageText(*shortage, "the current folder") + "; nothing written\n");
    }
}

void writeSetupFile(Run& run) {
    // What a killed run left here goes before this run writes.
    removeStaleTemporaries();
    const SpiralParams& p = run.params;
    const std::string_view setupFile = run.writer.setupFileName(*run.nameBuffer, p.fileName);
    openOutput(outputFile, setupFile);
    run.writer.writeSetupHeader(outputFile, p.sphereRadius, p.coneRadius);
    writeKolorEntries(outputFile, run.writer, p);
    closeOutput(outputFile);
    placeAfterOlderFrames(run.writer, p.fileName, setupFile);
}

// One level of the current frame: its sides drawn for every layer and, in
// a written frame, their elements written.  Returns false when the frame
// is given up at a check within the level.
bool runLevel(const Run& run, int level, const AxisTurn& turn, bool written, FrameChecks& checks) {
    const SpiralParams& p = run.params;
    const std::size_t sides = run.vertices.size();
    if (written) {
        putLevelStart(outputFile, run.writer);
    }
    if (run.preview) {
        setPreviewLevelColor(level);
    }
    for (std::size_t s = 0; s < sides; ++s) {
        const bool closingSide = s + 1 == sides;
        const Vector4& from = run.vertices[s];
        const Vector4& to = run.vertices[closingSide ? 0 : s + 1];
        if (run.preview) {
            drawPreviewSide(from, to, p.layers, turn);
        }
        if (written) {
            putSide(outputFile, run.writer, turnedScenePoint(from, turn),
                    turnedScenePoint(to, turn), level, p.layers, closingSide);
        }
        if (checks.large && --checks.sidesToCheck == 0) {
            checks.sidesToCheck = checks.sidesPerCheck;
            if (abandonAt(run, checks)) {
                return false;
            }
        }
    }
    if (written) {
        putLevelEnd(outputFile, run.writer);
    }
    return true;
}

// One frame, from the outermost polygon in; returns whether a stop request
// came at one of its checks.  The frame is finished, unless abandonAt gave
// it up: then its file is thrown away.
bool runFrame(Run& run) {
    const SpiralParams& p = run.params;
    const LevelStep step = levelStepFor(run.cornerAngle, run.twist);
    fillOutermostPolygon(run.vertices);
    if (run.preview) {
        beginPreviewFrame(run.frameIndex, *run.nameBuffer);
    }

    // The frame that closes the cycle equals frame 0: it is only drawn.
    const bool written = run.make && run.frameIndex != run.frameCount;
    if (written) {
        openOutput(outputFile,
                   run.writer.frameFileName(*run.nameBuffer, p.fileName, run.frameIndex));
        run.writer.writeFrameHeader(outputFile, p.fileName, run.frameIndex);
        if (elementLines(p) > linesForWorkers) {
            startSideWorkers(outputFile, run.writer, p.layers);
        }
    }
    // One cosine and sine for every corner of the frame.
    const AxisTurn turn = axisTurnFor(axisFor(p.rotation, p.output), run.axisAngle);

    FrameChecks checks = frameChecksFor(run, written, turn);
    for (int level = 0; level < p.levels; ++level) {
        if (abandonAt(run, checks) || !runLevel(run, level, turn, written, checks)) {
            if (written) {
                discardOutput(outputFile);
            }
            return true;
        }
        advanceLevel(run.vertices, step);
    }

    // Repeated addition, not recomputed from the frame number.
    run.axisAngle = run.axisAngle + run.axisStep;
    run.twist = run.twist + run.twistStep;
    if (written) {
        finishSideWorkers(outputFile);
        run.writer.writeFrameEnd(outputFile);
        closeOutput(outputFile);
        ++runProgress.framesWritten;
    }
    return checks.stop;
}

}  // namespace

namespace {

bool runSpiral(const SpiralParams& p, bool make, bool preview) {
    if (preview) {
        preparePreviewArea();
    }

    bool stopRequested = false;
    Run run{
        .params = p,
        .writer = sceneWriterFor(p.output),
        .make = make,
        .preview = preview,
        .nameBuffer = allocTextBuffer(),
        .twistStep = computeTwistStep(p.frames, p.sides),
        .frameCount = p.frames,
        .axisStep = 360.0 / p.frames,
        .cornerAngle = cornerAngleFor(p.sides),
    };
    runProgress = {.framesToWrite = run.make ? run.frameCount : 0};
    if (run.make) {
        writeFailureProgress = [&run] { return framesWholeNote(run); };
    }
    run.vertexBlock = allocVectors(p.sides);
    run.vertices = {run.vertexBlock.get(), static_cast<std::size_t>(p.sides)};

    if (stopRequestPresent()) {
        stopRequested = true;
    }
    if (run.make && !stopRequested) {
        // Files the front end cannot take are not written at all.
        if (platform::filesTaken(runFilesSize(p))) {
            refuseWhatCannotFit(p);
            writeSetupFile(run);
        } else {
            stopRequested = true;
        }
    }
    // TEST is there to be watched: its frames come at the display's pace.
    platform::setFlipsPaced(!run.make);
    if (preview) {
        clearPreviewForRun();
    }

    // The frame that closes the cycle is only drawn: without a screen there
    // is nothing to do for it.
    const int lastFrame = preview ? run.frameCount : run.frameCount - 1;
    if (!stopRequested) {
        do {
            // A key waiting, or the request to end, when a frame begins ends
            // the run before it.
            if (keyOrEndRequest(run)) {
                stopRequested = true;
                break;
            }
            if (runFrame(run)) {
                stopRequested = true;
            }
            if (stopRequestPresent()) {
                stopRequested = true;
            }
            ++run.frameIndex;
        } while (run.frameIndex <= lastFrame && !stopRequested);
    }

    writeFailureProgress = nullptr;
    platform::setFlipsPaced(true);
    if (preview) {
        finishPreview();
    }
    return stopRequested;
}

}  // namespace

bool generateSpiral(const SpiralParams& params) {
    return runSpiral(params, params.runMode == runMake, true);
}

bool makeSceneFiles(const SpiralParams& params) {
    return runSpiral(params, true, false);
}

}  // namespace torvex
