#include "cli/usage.h"

#include "cli/render_options.h"
#include "gltf/glb_animation.h"
#include "spiral/params.h"
#include "spiral/setting_texts.h"

namespace torvex::cli {

namespace {

constexpr std::string_view commands =
    "Usage:\n"
    "  torvex [SETTINGS]               the menu, starting from SETTINGS\n"
    "  torvex make [SETTINGS] [--dir DIR] [--quiet] [--save-settings FILE] [--fps N]\n"
    "                                  write the scene files without a window, or\n"
    "                                  with --format gltf the animation as NAME.glb\n"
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
    "Usage: torvex render NAME [--size WxH] [--quality draft|normal|high] [--jobs N]\n"
    "                          [--fps N] [--gif] [--mp4] [--dir DIR] [--hosts FILE]\n"
    "                          [--keep-going]\n"
    "Renders NAME.inc and NAME000.pov, NAME001.pov, ... as torvex make or MAKE wrote\n"
    "them (or NAME.vo and NAME000.v, ... with a vivid program) into NAME000.png, ...,\n"
    "then makes the animation from them with ffmpeg.\n";

constexpr std::string_view closing =
    "\n"
    "A settings file holds one \"key = value\" a line, with the keys above without\n"
    "their dashes; \"#\" starts a comment.  Options given beside --settings win.\n"
    "Exit status of make and the menu: 0 done, 1 a file could not be written, 2 a\n"
    "command line or settings file refused, 130 or 143 interrupted by Ctrl-C or\n"
    "SIGTERM.\n";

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
           "                         (default 640x480, the 4:3 of the scenes' camera)\n"
           "  --quality Q            antialiasing: draft (none), normal or high (default normal)\n"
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
           "                         povray and rsync\n"
           "  --keep-going           go on with the other frames when one fails\n"
           "  --                     the end of the options, for a NAME that starts with -\n"
           "\n"
           "A frame whose picture is newer than its scene file and the setup file is not\n"
           "rendered again, so an interrupted render goes on where it stopped (remove the\n"
           "pictures to render them at another size or quality).  The ray tracer's output\n"
           "for each frame is in NAME000.log, ... beside the pictures.\n"
           "Exit status of render: 0 done, 1 a frame, the animation or the folder failed,\n"
           "2 a command line refused or scene files or a program missing, 130 or 143\n"
           "interrupted.\n";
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
    text += settingLine("--fps", "N",
                        "the glTF animation's frames a second, 1 to " +
                            std::to_string(gltf::largestFps) + " (default " +
                            std::to_string(gltf::defaultFps) + ")");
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
