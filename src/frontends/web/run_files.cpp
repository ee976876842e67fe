/*
 * Lists the working folder's finished files, and turns a run's settings into text and back. The
 * text takes two forms: a shell command with just the settings that differ from the defaults, and
 * a flat list of key, value, key, value with every setting. applySettingWords reads that flat form
 * back into parameters.
 */
#include "frontends/web/run_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "spiral/setting_texts.h"
#include "writers/stale_temporaries.h"

namespace web {

namespace {

// A value as a shell takes it: as it stands when plain, else quoted.
std::string shellWord(const std::string& text) {
    // all_of holds for an empty range, so empty text is tested apart: unquoted, it would vanish
    // from the command.
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '-' || c == '+' || c == '_';
    });
    if (plain) {
        return text;
    }
    std::string quoted = "'";
    for (const char c : text) {
        // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped one
        // and reopens them: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

}  // namespace

// C stdio and POSIX rather than std::filesystem, which would double the
// size of the page's program.
std::vector<std::string> finishedFiles() {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir("."), closedir);
    if (!folder) {
        return names;
    }
    while (const dirent* entry = readdir(folder.get())) {
        struct stat info {};
        // Folders, "." and ".." among them, fail S_ISREG; names that writerOfTemporary gives a
        // nonzero result for are left out too.
        if (stat(entry->d_name, &info) == 0 && S_ISREG(info.st_mode) &&
            torvex::writerOfTemporary(entry->d_name) == 0) {
            names.emplace_back(entry->d_name);
        }
    }
    // readdir promises no order.
    std::sort(names.begin(), names.end());
    return names;
}

std::string makeCommandFor(const torvex::SpiralParams& params) {
    const torvex::SpiralParams fresh = torvex::defaultSettings();
    std::string command = "torvex make";
    for (const torvex::SettingKey& key : torvex::settingKeys) {
        const std::string value = torvex::settingText(params, key);
        if (value != torvex::settingText(fresh, key)) {
            command += " --" + std::string(key.name) + " " + shellWord(value);
        }
    }
    return command;
}

std::vector<std::string> settingWords(const torvex::SpiralParams& params) {
    std::vector<std::string> words;
    for (const torvex::SettingKey& key : torvex::settingKeys) {
        words.emplace_back(key.name);
        words.push_back(torvex::settingText(params, key));
    }
    return words;
}

std::string applySettingWords(torvex::SpiralParams& params,
                              std::span<const std::string_view> words) {
    // An odd count means at least one word, so back() is valid; an even one keeps words[i + 1] in
    // range below.
    if (words.size() % 2 != 0) {
        return "a key without a value: " + std::string(words.back());
    }
    // Changes go to a copy, so an error at any pair leaves params untouched.
    torvex::SpiralParams changed = params;
    for (std::size_t i = 0; i < words.size(); i += 2) {
        const torvex::SettingKey* key = torvex::findSettingKey(words[i]);
        if (key == nullptr) {
            return "no such key: " + std::string(words[i]);
        }
        if (std::string why = torvex::applySetting(changed, *key, words[i + 1]); !why.empty()) {
            return std::string(key->name) + " " + why;
        }
    }
    params = changed;
    return {};
}

}  // namespace web
