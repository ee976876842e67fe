// SETTINGS on the command line: --sides N ... --name NAME, and --settings
// FILE, a settings file whose values the options given beside it override.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/option_table.h"
#include "spiral/params.h"

namespace torvex::cli {

// What a command's options set, collected before anything is applied, so
// the options win over a settings file wherever they stand.
struct SettingsOptions {
    std::vector<std::string> files;
    struct Assignment {
        std::string option;  // as given, for the message
        std::string key;
        std::string value;
    };
    std::vector<Assignment> assignments;
};

// Takes the option just taken, and its value, when it is one of SETTINGS.
// Returns false when it is not; error is set when it is one but lacks its
// value.
bool takeSettingsOption(std::string_view option, Arguments& args, SettingsOptions& options,
                        std::string& error);

// SETTINGS as the help, the man page and completion show them: one option
// per settings key, with what it takes and the menu's default, then
// --settings.
std::vector<OptionInfo> settingsOptionInfos();

// The defaults, then the files in order, then the options.  Returns the
// empty text, or the one line that says what is wrong.
std::string resolveSettings(const SettingsOptions& options, SpiralParams& settings);

}  // namespace torvex::cli
