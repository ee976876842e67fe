#include "cli/make_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/allocation.h"
#include "base/fatal.h"
#include "base/report_text.h"
#include "cli/camera_clearance.h"
#include "cli/make_front_end.h"
#include "cli/make_gltf.h"
#include "cli/make_options.h"
#include "cli/settings_file.h"
#include "cli/settings_options.h"
#include "cli/usage.h"
#include "generator/animation.h"
#include "generator/free_space.h"
#include "gltf/glb_animation.h"
#include "spiral/geometry.h"
#include "spiral/params.h"
#include "writers/name_lock.h"
#include "writers/output_file.h"
#include "writers/scene_writer.h"

namespace torvex::cli {

namespace {

// A file or the folder could not be written, as the fatal end of a failed
// write gives it.
constexpr int writeFailedStatus = 1;

std::string frameName(const SpiralParams& settings, int frame) {
    TextBuffer name{};
    return std::string(
        sceneWriterFor(settings.output).frameFileName(name, settings.fileName, frame));
}

std::string setupName(const SpiralParams& settings) {
    TextBuffer name{};
    return std::string(sceneWriterFor(settings.output).setupFileName(name, settings.fileName));
}

// "SPIR000.pov to SPIR035.pov", or the one name of a single frame.
std::string frameRange(const SpiralParams& settings, int count) {
    const std::string first = frameName(settings, 0);
    return count == 1 ? first : first + " to " + frameName(settings, count - 1);
}

int reportInterrupted(const SpiralParams& settings, int signal) {
    const int written = runProgress.framesWritten;
    std::string message = "torvex make: interrupted: " + std::to_string(written) + " of " +
                          std::to_string(settings.frames) + " frames written";
    if (written > 0) {
        message += " (" + frameRange(settings, written) + ")";
    }
    message += "; no partial file left\n";
    std::fputs(message.c_str(), stderr);
    return 128 + signal;
}

void reportDone(const SpiralParams& settings, double seconds) {
    std::fprintf(stderr, "torvex make: wrote %d files, %s in %s: %s and %s\n", settings.frames + 1,
                 formatBytes(outputBytesWritten).c_str(), formatDuration(seconds).c_str(),
                 setupName(settings).c_str(), frameRange(settings, settings.frames).c_str());
}

// Radii this large are allowed, as the menu allows them, but the frames
// will not show the spiral.
void warnOfTheCameraInside(const SpiralParams& settings) {
    const std::optional<CameraInside> inside = shapeAroundTheCamera(settings);
    if (!inside) {
        return;
    }
    std::array<char, 32> radius{};
    std::snprintf(radius.data(), radius.size(), "%g", inside->radius);
    std::fprintf(stderr,
                 "torvex make: warning: the camera is inside a %s of radius %s in %s: POV-Ray "
                 "shows such a frame from inside it, or refuses it (\"A POV-Ray internal nesting "
                 "limit was reached\"); radii under %g keep the camera outside, and torvex "
                 "render --fit moves it out\n",
                 inside->sphere ? "sphere" : "cone", radius.data(),
                 frameName(settings, inside->frame).c_str(), cameraDistance);
}

// "torvex make: <message>" on standard error; returns the status of a file
// or folder that cannot be written.
int failed(std::string_view message) {
    std::fprintf(stderr, "torvex make: %s\n", shownText(message).c_str());
    return writeFailedStatus;
}

// What stands under a folder's name instead of a folder; empty for a
// folder or nothing.
std::string notAFolder(const std::string& dir) {
    struct stat info {};
    if (::lstat(dir.c_str(), &info) != 0) {
        return {};
    }
    if (S_ISLNK(info.st_mode) && ::stat(dir.c_str(), &info) != 0) {
        return "it is a symbolic link to nothing";
    }
    return S_ISDIR(info.st_mode)
               ? std::string()
               : "it is " + std::string(fileKind(info.st_mode)) + ", not a folder";
}

// Makes the folder if it is missing and makes it the current one; returns
// the empty text, or why not.
std::string enterFolder(const std::string& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        const std::string there = notAFolder(dir);
        return there.empty() ? error.message() : there;
    }
    if (::chdir(dir.c_str()) != 0) {
        return std::strerror(errno);
    }
    return {};
}

// Runs the make; returns the exit status.
int make(const SpiralParams& settings, bool quiet) {
    return makeWithoutWindow(
        quiet,
        [&settings] {
            warnOfTheCameraInside(settings);
            return makeSceneFiles(settings);
        },
        [&settings](bool stopped, const MakeEnd& end) {
            if (stopped) {
                // Without a window nothing but the request to end stops the run.
                return reportInterrupted(settings, end.endSignal);
            }
            if (end.onTerminal) {
                reportDone(settings, end.seconds);
            }
            return 0;
        });
}

}  // namespace

int makeCommand(std::span<const std::string_view> args) {
    MakeOptions options;
    if (const std::string error = parseMakeOptions(args, options); !error.empty()) {
        return refuse(error);
    }
    if (options.help) {
        std::fputs(makeHelpText().c_str(), stdout);
        return 0;
    }
    SpiralParams settings;
    if (const std::string error = resolveSettings(options.settings, settings); !error.empty()) {
        return refuse(error);
    }
    if (!options.fpsText.empty() && settings.output != outputGltf) {
        return refuse("--fps " + options.fpsText +
                      ": only the glTF animation has a frame rate (--format gltf)");
    }
    // A settings file named on the command line is where the user stands,
    // not in the output folder.
    const std::string settingsPath = options.saveSettings.empty()
                                         ? std::string()
                                         : std::filesystem::absolute(options.saveSettings).string();
    if (!options.dir.empty()) {
        if (const std::string problem = enterFolder(options.dir); !problem.empty()) {
            return failed("--dir " + options.dir + ": cannot make or enter the folder: " + problem);
        }
    }
    // No other run reads or writes the name's files meanwhile.
    NameLock lock;
    if (const LockAttempt attempt = lock.take(settings.fileName, "torvex make");
        attempt.outcome == LockAttempt::Outcome::busy) {
        return failed(attempt.reason + "; nothing written");
    }
    if (const std::optional<SpaceShortage> shortage =
            settings.output == outputGltf ? std::nullopt : spaceShortage(settings)) {
        return failed(shortageText(
            *shortage, options.dir.empty() ? "the current folder" : "--dir " + options.dir));
    }
    if (!settingsPath.empty()) {
        if (const std::string error = writeSettingsFile(settingsPath, settings); !error.empty()) {
            return failed("--save-settings " + options.saveSettings + ": " + error);
        }
    }
    if (settings.output == outputGltf) {
        return makeGltf(settings, options.fps, options.quiet);
    }
    return make(settings, options.quiet);
}

}  // namespace torvex::cli
