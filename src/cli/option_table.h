// One table per command: each option is one entry, with its value, what
// the value may be, its default and its help, and the function that takes
// it.  Parsing, the help, the man page and shell completion all read the
// tables; nothing else spells an option's name.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"

namespace torvex::cli {

// What an option's value (or a command's argument) is: how completion
// offers it.  sceneName is the NAME of scene files in the folder.
enum class ValueKind { none, number, size, frames, word, color, file, folder, text, sceneName };

// An option as the help, the man page and completion show it.
struct OptionInfo {
    std::string name;            // "--size"
    std::string_view valueName;  // "WxH"; empty for a flag
    ValueKind kind = ValueKind::none;
    std::string choices;      // a word's words, blank-separated
    std::string description;  // what it does, what it takes and its default
};

// One option of a command whose options go into a Record.
template <typename Record>
struct Option {
    std::string_view name;
    std::string_view valueName;  // empty for a flag
    ValueKind kind;
    std::string_view choices;
    std::string_view help;          // what it does
    std::string_view allowed;       // what the value may be, after "must be"
    std::string_view defaultValue;  // empty where there is none to tell
    // Takes the value (empty for a flag) into the record; false when the
    // value is not one allowed.
    bool (*take)(Record& record, std::string_view value);

    OptionInfo info() const;
};

// help, then allowed after ": " and the default in brackets.
std::string describeOption(std::string_view help, std::string_view allowed,
                           std::string_view defaultValue);

template <typename Record>
OptionInfo Option<Record>::info() const {
    return {std::string(name), valueName, kind, std::string(choices),
            describeOption(help, allowed, defaultValue)};
}

// What help and the man page tell of a table's options; "-h" is the short
// name of --help, not an option of its own.
template <typename Record>
std::vector<OptionInfo> infosOf(std::span<const Option<Record>> table) {
    std::vector<OptionInfo> infos;
    for (const Option<Record>& option : table) {
        if (option.name != "-h") {
            infos.push_back(option.info());
        }
    }
    return infos;
}

// "--name VALUE: must be ALLOWED"
std::string notAllowed(std::string_view option, std::string_view value, std::string_view allowed);

// "OPTION: unknown option of "torvex COMMAND" (see "torvex COMMAND --help")"
std::string unknownOption(std::string_view option, std::string_view command);

// Takes option, just taken from args, by the table, with its value (from
// "--name=VALUE" or the next argument) where it takes one.  Returns false
// when the table has no such option; error is set when it has but the
// value is missing or not allowed.
template <typename Record>
bool takeOption(std::span<const Option<Record>> table, std::string_view option, Arguments& args,
                Record& record, std::string& error) {
    const std::string_view name = Arguments::optionName(option);
    for (const Option<Record>& entry : table) {
        if (entry.name != name) {
            continue;
        }
        if (entry.valueName.empty()) {
            if (name != option) {
                return false;  // "--flag=value" is no option of the table
            }
            entry.take(record, {});
            return true;
        }
        const std::optional<std::string_view> value = args.valueOf(option);
        if (!value || value->empty()) {
            error = missingValue(option);
        } else if (!entry.take(record, *value)) {
            error = notAllowed(option, *value, entry.allowed);
        }
        return true;
    }
    return false;
}

// One entry of a help text in two columns: head, then text from column
// (on a line of its own when head reaches it), wrapped before the 80th
// column with each further line indented to column.
std::string columnEntry(std::string_view head, std::string_view text, std::size_t column);

// The option lines of a help text: the option and its value, then its
// description from the 26th column, wrapped before the 80th.
std::string optionLines(std::span<const OptionInfo> options);

// The words of text in lines shorter than 80 columns: the first goes on
// from firstColumn, the others start with indent blanks; ends with a line
// end.
std::string wrappedText(std::string_view text, std::size_t firstColumn, std::size_t indent);

}  // namespace torvex::cli
