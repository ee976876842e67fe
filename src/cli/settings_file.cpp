#include "cli/settings_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>

#include "spiral/setting_texts.h"

namespace torvex::cli {

namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Why a line cannot be read, or the empty text once it is applied.
std::string applyLine(std::string_view line, SpiralParams& settings) {
    line = trimmed(line.substr(0, line.find('#')));
    if (line.empty()) {
        return {};
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return "expected \"key = value\", found \"" + std::string(line) + "\"";
    }
    const std::string_view key = trimmed(line.substr(0, equals));
    const std::string_view value = trimmed(line.substr(equals + 1));
    const SettingKey* setting = findSettingKey(key);
    if (setting == nullptr) {
        return "unknown key \"" + std::string(key) + "\" (\"torvex --help\" lists the keys)";
    }
    const std::string problem = applySetting(settings, *setting, value);
    return problem.empty() ? problem
                           : std::string(key) + " = " + std::string(value) + ": " + problem;
}

}  // namespace

std::string readSettingsFile(const std::string& path, SpiralParams& settings) {
    std::ifstream file(path);
    if (!file) {
        return path + ": cannot read the settings file: " + std::strerror(errno);
    }
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (const std::string problem = applyLine(line, settings); !problem.empty()) {
            return path + ":" + std::to_string(number) + ": " + problem;
        }
    }
    if (file.bad()) {
        return path + ": cannot read the settings file: " + std::strerror(errno);
    }
    return {};
}

std::string writeSettingsFile(const std::string& path, const SpiralParams& settings) {
    std::string text = "# TORVEX settings; use them with --settings FILE\n";
    for (const SettingKey& key : settingKeys) {
        text += std::string(key.name) + " = " + settingText(settings, key) + "\n";
    }
    const std::string temp = path + ".tvx" + std::to_string(::getpid()) + ".tmp";
    FILE* file = std::fopen(temp.c_str(), "wx");
    if (file == nullptr) {
        return path + ": cannot write the settings file: " + std::strerror(errno);
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const int closeError = std::fclose(file) != 0 ? errno : 0;
    if (!written || closeError != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = closeError != 0 ? closeError : errno;
        std::remove(temp.c_str());
        return path + ": cannot write the settings file: " + std::strerror(error);
    }
    return {};
}

}  // namespace torvex::cli
