#include "cli/usage.h"

#include "spiral/params.h"
#include "spiral/setting_texts.h"

namespace torvex::cli {

namespace {

constexpr std::string_view commands =
    "Usage:\n"
    "  torvex [SETTINGS]               the menu, starting from SETTINGS\n"
    "  torvex make [SETTINGS] [--dir DIR] [--quiet] [--save-settings FILE]\n"
    "                                  write the scene files without a window\n"
    "                                  (\"torvex render --help\" tells more)\n"
    "  torvex colors                   the color names with their numbers\n"
    "  torvex --help | --version\n";

constexpr std::string_view makeOptions =
    "\n"
    "Options of make:\n"
    "  --dir DIR              write into DIR (made if missing) instead of the current folder\n"
    "  --quiet                no progress line and no summary\n"
    "  --save-settings FILE   also write the settings into FILE, to use with --settings\n";

constexpr std::string_view closing =
    "\n"
    "A settings file holds one \"key = value\" a line, with the keys above without\n"
    "their dashes; \"#\" starts a comment.  Options given beside --settings win.\n"
    "Exit status: 0 done, 1 a file could not be written, 2 a command line or\n"
    "settings file refused, 130 or 143 interrupted by Ctrl-C or SIGTERM.\n";

std::string settingLine(std::string_view option, std::string_view value,
                        std::string_view description) {
    std::string line = "  " + std::string(option) + " " + std::string(value);
    line.resize(std::max<std::size_t>(line.size() + 1, 25), ' ');
    return line + std::string(description) + "\n";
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
    return text;
}

std::string versionText() {
    return "torvex 1.0\n";
}

}  // namespace torvex::cli
