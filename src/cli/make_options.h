// What "torvex make [SETTINGS] [OPTIONS]" was asked to do.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_table.h"
#include "cli/settings_options.h"

namespace torvex::cli {

struct MakeOptions {
    SettingsOptions settings;
    std::string dir;
    std::string saveSettings;
    bool quiet = false;
    std::string fpsText;  // as given; empty when not
    int fps = 24;         // of the glTF animation
    bool help = false;    // --help: the rest is not read
};

// The options of make besides SETTINGS, in the order the help shows them.
std::vector<OptionInfo> makeOptionInfos();

// Reads the arguments after "make".  Returns the empty text, or the one
// line that says what is wrong.
std::string parseMakeOptions(std::span<const std::string_view> args, MakeOptions& options);

}  // namespace torvex::cli
