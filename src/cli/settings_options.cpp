/*
 * Collects the settings given on a command line and later resolves them into one SpiralParams.
 * Parsing calls takeSettingsOption for an option, which only records file names and key/value
 * texts; resolveSettings then applies them in layers. The same key table also feeds the option
 * descriptions, so parsing and help accept and show the same keys.
 */
#include "cli/settings_options.h"

#include "cli/settings_file.h"
#include "spiral/setting_texts.h"

namespace torvex::cli {

bool takeSettingsOption(std::string_view option, Arguments& args, SettingsOptions& options,
                        std::string& error) {
    const std::string_view name = Arguments::optionName(option);
    const bool settingsFile = name == "--settings";
    // The "--" test has to come first: substr(2) throws on a name shorter than two characters.
    // Returning false leaves args and options untouched by this function.
    if (!name.starts_with("--") || (!settingsFile && findSettingKey(name.substr(2)) == nullptr)) {
        return false;
    }
    const std::optional<std::string_view> value = args.valueOf(option);
    if (!value) {
        // True together with a set error means "ours, but unusable", so the caller has to look at
        // error as well as the result.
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

namespace {

// What completion offers for a key's value.
ValueKind kindOf(SettingId id) {
    switch (id) {
        case SettingId::outerColor:
        case SettingId::middleColor:
        case SettingId::innerColor:
            return ValueKind::color;
        case SettingId::name:
            return ValueKind::text;
        default:
            // A new key that takes free text or a color needs its own case above, or it is offered
            // as a number.
            return settingWords(id).empty() ? ValueKind::number : ValueKind::word;
    }
}

// The words of a key that takes a word, blank-separated.
std::string choicesOf(SettingId id) {
    std::string choices;
    for (const std::string_view word : settingWords(id)) {
        choices += (choices.empty() ? "" : " ") + std::string(word);
    }
    return choices;
}

}  // namespace

std::vector<OptionInfo> settingsOptionInfos() {
    const SpiralParams defaults = defaultSettings();
    std::vector<OptionInfo> infos;
    for (const SettingKey& key : settingKeys) {
        infos.push_back({"--" + std::string(key.name), key.valueName, kindOf(key.id),
                         choicesOf(key.id),
                         describeOption("", key.allowed, settingText(defaults, key))});
    }
    infos.push_back({"--settings", "FILE", ValueKind::file, "",
                     "read settings from FILE (- for standard input)"});
    return infos;
}

std::string resolveSettings(const SettingsOptions& options, SpiralParams& settings) {
    // Whatever the caller had in settings is discarded. On an error return, settings keeps what
    // was applied up to then.
    settings = defaultSettings();
    for (const std::string& file : options.files) {
        if (std::string error = readSettingsFile(file, settings); !error.empty()) {
            return error;
        }
    }
    for (const auto& [option, key, value] : options.assignments) {
        // The dereference relies on takeSettingsOption having recorded only keys that
        // findSettingKey knows; an Assignment made elsewhere must keep to that.
        const std::string problem = applySetting(settings, *findSettingKey(key), value);
        if (!problem.empty()) {
            return option + " " + value + ": " + problem;
        }
    }
    return {};
}

}  // namespace torvex::cli
