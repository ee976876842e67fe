#include "cli/make_command.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/allocation.h"
#include "cli/make_front_end.h"
#include "cli/make_gltf.h"
#include "cli/settings_file.h"
#include "cli/settings_options.h"
#include "generator/animation.h"
#include "gltf/glb_animation.h"
#include "platform/front_end.h"
#include "spiral/params.h"
#include "writers/output_file.h"
#include "writers/scene_writer.h"

namespace torvex::cli {

namespace {

struct MakeOptions {
    SettingsOptions settings;
    std::string dir;
    std::string saveSettings;
    bool quiet = false;
    std::string fpsText;  // as given; empty when not
    int fps = gltf::defaultFps;
};

// Returns the empty text, or what is wrong with the command line.
std::string parseMakeOptions(std::span<const std::string_view> list, MakeOptions& options) {
    Arguments args(list);
    while (!args.empty()) {
        const std::string_view option = args.take();
        const std::string_view name = Arguments::optionName(option);
        std::string error;
        if (takeSettingsOption(option, args, options.settings, error)) {
            if (!error.empty()) {
                return error;
            }
        } else if (name == "--fps") {
            const std::optional<std::string_view> value = args.valueOf(option);
            if (!value) {
                return missingValue(option);
            }
            const std::optional<int> fps = gltfFps(*value);
            if (!fps) {
                return "--fps " + std::string(*value) + ": must be " + gltfFpsRange();
            }
            options.fpsText = *value;
            options.fps = *fps;
        } else if (name == "--quiet" && name == option) {
            options.quiet = true;
        } else if (name == "--dir" || name == "--save-settings") {
            const std::optional<std::string_view> value = args.valueOf(option);
            if (!value || value->empty()) {
                return missingValue(option);
            }
            (name == "--dir" ? options.dir : options.saveSettings) = *value;
        } else {
            return std::string(option) +
                   ": unknown option of \"torvex make\" (see \"torvex --help\")";
        }
    }
    return {};
}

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

// Runs the make; returns the exit status.
int make(const SpiralParams& settings, bool quiet) {
    const bool onTerminal = !quiet && stderrIsTerminal();
    MakeFrontEnd frontEnd(onTerminal);
    platform::setFrontEnd(&frontEnd);
    const auto start = std::chrono::steady_clock::now();
    spiralParams = settings;
    const bool stopped = makeSceneFiles() != 0;
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    frontEnd.clearProgress();
    platform::setFrontEnd(nullptr);
    if (stopped) {
        // Without a window nothing but the request to end stops the run.
        return reportInterrupted(settings, frontEnd.endSignal());
    }
    if (onTerminal) {
        reportDone(settings, seconds.count());
    }
    return 0;
}

}  // namespace

int makeCommand(std::span<const std::string_view> args) {
    MakeOptions options;
    if (const std::string error = parseMakeOptions(args, options); !error.empty()) {
        return refuse(error);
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
    if (!options.saveSettings.empty()) {
        options.saveSettings = std::filesystem::absolute(options.saveSettings).string();
    }
    if (!options.dir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.dir, error);
        if (error || ::chdir(options.dir.c_str()) != 0) {
            return refuse("--dir " + options.dir + ": " +
                          (error ? error.message() : std::string(std::strerror(errno))));
        }
    }
    if (!options.saveSettings.empty()) {
        if (const std::string error = writeSettingsFile(options.saveSettings, settings);
            !error.empty()) {
            std::fprintf(stderr, "torvex make: %s\n", error.c_str());
            return 1;
        }
    }
    if (settings.output == outputGltf) {
        return makeGltf(settings, options.fps, options.quiet);
    }
    return make(settings, options.quiet);
}

}  // namespace torvex::cli
