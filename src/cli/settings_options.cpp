#include "cli/settings_options.h"

#include "cli/settings_file.h"
#include "spiral/setting_texts.h"

namespace torvex::cli {

bool takeSettingsOption(std::string_view option, Arguments& args, SettingsOptions& options,
                        std::string& error) {
    const std::string_view name = Arguments::optionName(option);
    const bool settingsFile = name == "--settings";
    if (!name.starts_with("--") || (!settingsFile && findSettingKey(name.substr(2)) == nullptr)) {
        return false;
    }
    const std::optional<std::string_view> value = args.valueOf(option);
    if (!value) {
        error = missingValue(option);
        return true;
    }
    if (settingsFile) {
        options.files.emplace_back(*value);
    } else {
        options.assignments.push_back(
            {std::string(name), std::string(name.substr(2)), std::string(*value)});
    }
    return true;
}

std::string resolveSettings(const SettingsOptions& options, SpiralParams& settings) {
    settings = defaultSettings();
    for (const std::string& file : options.files) {
        if (std::string error = readSettingsFile(file, settings); !error.empty()) {
            return error;
        }
    }
    for (const auto& [option, key, value] : options.assignments) {
        const std::string problem = applySetting(settings, *findSettingKey(key), value);
        if (!problem.empty()) {
            return option + " " + value + ": " + problem;
        }
    }
    return {};
}

}  // namespace torvex::cli
