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
    "  torvex --help | --version\n";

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

constexpr std::string_view closing =
    "\n"
    "A settings file holds one \"key = value\" a line, with the keys above without\n"
    "their dashes; \"#\" starts a comment.  Options given beside --settings win.\n"
    "Exit status of make and the menu: 0 done, 1 a file could not be written or\n"
    "another run holds the name, 2 a command line or settings file refused, 130 or\n"
    "143 interrupted by Ctrl-C or SIGTERM.\n";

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
           "  --jobs N               ray tracers at once, 1 to " +
           std::to_string(mostJobs) +
           ", each with one frame and\n"
           "                         one thread (default: as many, with as many threads and\n"
           "                         frames each, as keep the cores busy; with --hosts, on\n"
           "                         each host, by default its slots in FILE or its cores)\n"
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

}  // namespace

std::string helpText() {
    const SpiralParams defaults = defaultSettings();
    std::string text =
        "TORVEX designs spirals of nested polygons and writes scene files for\n"
        "POV-Ray and Vivid.\n\n";
    text += commands;
    text += "\nSETTINGS (each defaults to what the menu starts with):\n";
    for (const SettingKey& key : settingKeys) {
        text +=
            settingLine("--" + std::string(key.name), key.valueName,
                        std::string(key.allowed) + " (default " + settingText(defaults, key) + ")");
    }
    text += settingLine("--settings", "FILE", "read settings from FILE");
    text += makeOptions;
    text += closing;
    text += renderOptions();
    return text;
}

std::string renderHelpText() {
    return std::string(renderUsage) + renderOptions();
}

std::string versionText() {
    return "torvex 1.0\n";
}

}  // namespace torvex::cli
