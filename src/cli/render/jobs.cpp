/*
 * Holds what happens to a frame after its ray tracer ended: its picture is put in place with its
 * record, or its failure is told with the lines of its log that matter and its partial files are
 * removed. The functions keep no state of their own and work from the RenderJobs they are given. A
 * failure to place a picture comes back as text for the caller to record, while reportFailure
 * prints at once through the progress display.
 */
#include "cli/render/jobs.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "cli/render/disk_space.h"
#include "cli/render/scene_shapes.h"
#include "cli/render/steps.h"
#include "spiral/geometry.h"

namespace torvex::cli {

namespace {

constexpr std::size_t mostErrorLines = 12;
constexpr std::size_t lastLinesShown = 5;

// The case does not matter. "error" counts anywhere in the line, "render failed" only at its
// start.
bool saysError(std::string_view line) {
    std::string lower(line);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("error") != std::string::npos || lower.find("render failed") == 0;
}

// POV-Ray wraps its messages: a line that starts with a blank goes on the
// one before.
bool continuesLine(std::string_view line) {
    return !line.empty() && line.front() == ' ';
}

std::vector<std::string> linesOf(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Progress is redrawn with carriage returns; the last state counts.
        if (const std::size_t redrawn = line.rfind('\r'); redrawn != std::string::npos) {
            // "10%\r20%" becomes "20%". A line that ends in a carriage return becomes empty and is
            // dropped.
            line.erase(0, redrawn + 1);
        }
        if (!line.empty()) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

}  // namespace

bool runMustStop(const RenderJobs& jobs, const RunOutcome& outcome) {
    return jobs.signals.endSignal() != 0 || (!jobs.options.keepGoing && !outcome.failures.empty());
}

std::vector<std::string> errorLines(const std::string& logFile) {
    const std::vector<std::string> lines = linesOf(logFile);
    std::vector<std::string> found;
    bool inError = false;
    for (const std::string& line : lines) {
        // A line that starts with a blank is taken only when the line before it was taken, so a
        // wrapped message stays whole and other indented text is left out.
        inError = saysError(line) || (inError && continuesLine(line));
        // The first errors are kept, not the last.
        if (inError && found.size() < mostErrorLines) {
            found.push_back(line);
        }
    }
    if (found.empty()) {
        // Of 7 lines those from index 2 on are shown; a log of 5 or fewer is shown whole.
        const std::size_t from = lines.size() > lastLinesShown ? lines.size() - lastLinesShown : 0;
        found.assign(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end());
    }
    return found;
}

// POV-Ray's words for a camera inside more of a scene's shapes than it
// can follow, said in the scene's terms: which shape holds the camera.
std::string nestingExplained(const RenderJobs& jobs, const Frame& frame) {
    // When the frames are rendered through views, each has its own camera; otherwise the setup
    // file places it for all.
    const std::string cameraFile = jobs.frames.throughViews ? frame.view() : jobs.frames.setupFile;
    const std::optional<Point3> camera = cameraLocation(cameraFile);
    SetupShapes setup;
    std::optional<Shape> around;
    // An empty text from readSetupShapes means the shapes were read. If that or the camera is
    // missing, around stays empty and the general explanation is given.
    if (camera && readSetupShapes(jobs.frames.setupFile, setup).empty()) {
        readFrameShapes(frame.scene, setup, [&](const Shape& shape) {
            // The first shape found to hold the camera is named; those after it are passed over.
            if (!around && contains(shape, *camera)) {
                around = shape;
            }
        });
    }
    if (!around) {
        return "    (POV-Ray says so when the camera is inside too many of the scene's shapes)\n";
    }
    std::array<char, 64> radius{};
    std::snprintf(radius.data(), radius.size(), "%g", around->radius);
    return std::string("    that is: the camera (as ") + cameraFile + " places it) is inside a " +
           (around->kind == Shape::Kind::sphere ? "sphere" : "cone") + " of radius " +
           radius.data() + " of " + frame.scene + ", and inside too many of them for " +
           "POV-Ray; radii under " + std::to_string(static_cast<int>(cameraDistance)) +
           " keep the camera outside, and --fit moves it out\n";
}

void reportFailure(const RenderJobs& jobs, const FrameFailure& failure) {
    const Frame& frame = jobs.frames.frames[failure.frame];
    std::string text = "torvex render: " + frame.scene + " failed (" + failure.reason +
                       "); its log is " + frame.log() + ":\n";
    bool nesting = false;
    for (const std::string& line : errorLines(frame.log())) {
        text += "    " + line + "\n";
        // The phrase is looked for only in the lines quoted, so the explanation never appears
        // without the message it explains.
        nesting = nesting || line.find("internal nesting limit") != std::string::npos;
    }
    if (nesting && jobs.frames.format == outputPov) {
        text += nestingExplained(jobs, frame);
    }
    jobs.progress.note(text);
}

std::string placePicture(const RenderJobs& jobs, const Frame& frame, const std::string& rendered,
                         std::string_view bytes) {
    const std::string problem =
        placeRecordedPicture(rendered, bytes, frame.partialPicture(), frame.picture(),
                             recordFor(jobs.frames, frame, jobs.wish));
    if (problem.empty()) {
        return {};
    }
    // The disk is looked at only after placing failed, and a lack of room then takes the place of
    // the first problem as the likelier cause to act on.
    const std::string disk = noRoomForPicture(jobs);
    return disk.empty() ? problem : disk + " while " + frame.picture() + " was written";
}

std::string noRoomForPicture(const RenderJobs& jobs) {
    // About what the ray tracer writes for a picture: its pixels and the
    // state it keeps to go on from, bounded both ways.
    constexpr std::size_t least = std::size_t{64} << 10;
    constexpr std::size_t most = std::size_t{16} << 20;
    // The sides are widened before they are multiplied, so a large picture does not overflow int.
    // 1920 by 1080 gives 6220800 bytes and is used as it is; 100 by 100 gives 30000 and is raised
    // to 65536.
    const std::size_t pixels = static_cast<std::size_t>(jobs.options.width) *
                               static_cast<std::size_t>(jobs.options.height) * 3;
    return spaceProblem(std::clamp(pixels, least, most));
}

// Errors are ignored because this is cleaning up: a file that cannot be removed must not hide why
// the frame failed.
void removePartialFiles(const RenderJobs& jobs, const Frame& frame) {
    std::error_code ignored;
    std::filesystem::remove(frame.partialPicture(), ignored);
    for (const std::string& file : leftovers(jobs.frames.format, frame)) {
        std::filesystem::remove(file, ignored);
    }
}

}  // namespace torvex::cli
