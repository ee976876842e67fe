#include "cli/usage.h"

#include "cli/render/options.h"
#include "spiral/params.h"
#include "spiral/setting_texts.h"

namespace torvex::cli {

namespace {

constexpr std::string_view commands =
    "Usage:\n"
    "  torvex [SETTINGS]               the menu, starting from SETTINGS\n"
    "  torvex make [SETTINGS] [--dir DIR] [--quiet] [--save-settings FILE]\n"
    "                                  write the scene files without a window\n"
    "  torvex render NAME [OPTIONS]    render NAME's scene files and make the looping\n"
    "                                  animation (\"torvex render --help\")\n"
    "  torvex colors                   the color names with their numbers\n"
    "  torvex --help | --version       (torvex COMMAND --help: that command alone)\n";

constexpr std::string_view makeUsage =
    "Usage: torvex make [SETTINGS] [--dir DIR] [--quiet] [--save-settings FILE]\n"
    "Writes what MAKE in the menu writes, without a window: NAME.inc and NAME000.pov,\n"
    "NAME001.pov, ... (NAME.vo and NAME000.v, ... with --format vivid).\n";

constexpr std::string_view colorsUsage =
    "Usage: torvex colors\n"
    "Lists the 126 color names with their numbers; --outer-color, --middle-color\n"
    "and --inner-color take a name, in any case, or its number.\n";

constexpr std::string_view makeOptions =
    "\n"
    "Options of make:\n"
    "  --dir DIR              write into DIR (made if missing) instead of the current folder\n"
    "  --quiet                no progress line and no summary\n"
    "  --save-settings FILE   also write the settings into FILE, to use with --settings\n";

constexpr std::string_view renderUsage =
    "Usage: torvex render NAME [--size WxH] [--quality draft|normal|high] [--fit]\n"
    "                          [--frames LIST] [--force] [--jobs N] [--fps N] [--gif]\n"
    "                          [--mp4] [--dir DIR] [--hosts FILE] [--keep-going]\n"
    "                          [--frame-timeout SECONDS]\n"
    "Renders NAME.inc and NAME000.pov, NAME001.pov, ... as torvex make or MAKE wrote\n"
    "them (or NAME.vo and NAME000.v, ... with a vivid program) into NAME000.png, ...,\n"
    "then makes the animation from them with ffmpeg.\n";

constexpr std::string_view settingsFileNote =
    "\n"
    "A settings file holds one \"key = value\" a line, with the keys above without\n"
    "their dashes; \"#\" starts a comment.  Options given beside --settings win.\n";

constexpr std::string_view makeStatus =
    "Exit status of make: 0 done, 1 a file or the folder could not be written, the\n"
    "files would not fit in its free space or another run holds the name, 2 a\n"
    "command line or settings file refused, 128 + the signal when interrupted (130\n"
    "Ctrl-C, 143 SIGTERM, 129 SIGHUP: the frame being written is finished first).\n";

constexpr std::string_view menuStatus =
    "The menu ends with status 0 by Quit and also when its window is closed, on\n"
    "Ctrl-C, SIGTERM or SIGHUP, or when its display goes away (a MAKE first\n"
    "finishes the frame it writes); 1 when a file could not be written or no window\n"
    "could open; 2 for SETTINGS refused.\n";

std::string settingLine(std::string_view option, std::string_view value,
                        std::string_view description) {
    std::string line = "  " + std::string(option) + " " + std::string(value);
    line.resize(std::max<std::size_t>(line.size() + 1, 25), ' ');
    return line + std::string(description) + "\n";
}

// The options of render with their ranges and defaults.
std::string renderOptions() {
    const std::string sides = std::to_string(smallestSide) + " to " + std::to_string(largestSide);
    return "\n"
           "Options of render (NAME's files are in the current folder or DIR):\n"
           "  --size WxH             the pictures' size, each side " +
           sides +
           "\n"
           "                         (default 640x480, the 4:3 of the scenes' camera; another\n"
           "                         shape widens or narrows the camera's view to match)\n"
           "  --quality Q            antialiasing: draft (none), normal or high (default normal)\n"
           "  --fit                  one camera for the whole animation, moved along the scene\n"
           "                         camera's line of sight to where every frame's whole\n"
           "                         spiral fills the picture with a small margin\n"
           "  --frames LIST          render only these frames: 5, 0-9 or 0,5,10-19; the\n"
           "                         animation is made once every frame is rendered\n"
           "  --force                render the frames again, current or not\n"
           "  --frame-timeout S      a frame still rendering after S seconds (1 to " +
           std::to_string(longestFrameTimeout) +
           ")\n"
           "                         is stopped and fails (default none)\n"
           "  --jobs N               frames rendered at once, 1 to " +
           std::to_string(mostJobs) +
           "\n"
           "                         (default one per core; with --hosts, per host)\n"
           "  --fps N                frames a second, 1 to " +
           std::to_string(mostFps) +
           " (default 24)\n"
           "  --gif, --mp4           the animations to make: NAME.gif, looping forever, and\n"
           "                         NAME.mp4 (H.264) (default the GIF only)\n"
           "  --dir DIR              the folder of the scene files (default the current one)\n"
           "  --hosts FILE           render on the machines FILE names, one GNU parallel\n"
           "                         sshlogin a line (such as 8/user@host); each needs\n"
           "                         povray and rsync, and what concerns them is kept in\n"
           "                         NAME.hosts.log\n"
           "  --keep-going           go on with the other frames when one fails\n"
           "  --                     the end of the options, for a NAME that starts with -\n"
           "\n"
           "The animation is the frames of the MAKE that wrote the setup file: scene files\n"
           "older than it are left out.  Each picture records the scene and setup file it\n"
           "was rendered from and its size, quality and camera; a frame whose picture is of\n"
           "its files as they are now is not rendered again, so an interrupted render goes\n"
           "on where it stopped, and pictures rendered otherwise stop the render until\n"
           "--force or the options they were rendered with.  A render holds NAME.lock in\n"
           "the folder while it runs, as torvex make and MAKE do: a second run on NAME\n"
           "says which run holds it and ends.  The ray tracer's output for each frame is in\n"
           "NAME000.log, ... beside the pictures.\n"
           "Exit status of render: 0 done, 1 a frame, the animation or the folder failed,\n"
           "a frame is missing or another run holds the name, 2 a command line refused or\n"
           "scene files or a program missing, 130 or 143 interrupted.\n";
}

// SETTINGS with their ranges and defaults, and --settings.
std::string settingsOptions() {
    const SpiralParams defaults = defaultSettings();
    std::string text = "\nSETTINGS (each defaults to what the menu starts with):\n";
    for (const SettingKey& key : settingKeys) {
        text +=
            settingLine("--" + std::string(key.name), key.valueName,
                        std::string(key.allowed) + " (default " + settingText(defaults, key) + ")");
    }
    return text +
           settingLine("--settings", "FILE", "read settings from FILE (- for standard input)");
}

}  // namespace

std::string helpText() {
    std::string text =
        "TORVEX designs spirals of nested polygons and writes scene files for\n"
        "POV-Ray and Vivid.\n\n";
    text += commands;
    text += settingsOptions();
    text += makeOptions;
    text += settingsFileNote;
    text += menuStatus;
    text += makeStatus;
    text += renderOptions();
    return text;
}

std::string makeHelpText() {
    return std::string(makeUsage) + settingsOptions() + std::string(makeOptions) +
           std::string(settingsFileNote) + std::string(makeStatus);
}

std::string colorsHelpText() {
    return std::string(colorsUsage);
}

std::string renderHelpText() {
    return std::string(renderUsage) + renderOptions();
}

std::string versionText() {
    return "torvex 1.0\n";
}

}  // namespace torvex::cli
