// The commands of torvex, each with its texts and its options: the one
// table the help, the man page and shell completion are made from.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "cli/option_table.h"

namespace torvex::cli {

// A file a command writes, as the man page names it: "NAME.hosts.log".
struct FileInfo {
    std::string_view name;
    std::string_view description;
};

// Each field may be left out where a command has none of it.
struct CommandInfo {
    std::string_view name{};      // "make"; empty for the menu
    std::string_view synopsis{};  // the words after "torvex"
    std::string_view summary{};   // what it does, in a few words
    std::string_view description{};
    bool takesSettings = false;
    ValueKind operand = ValueKind::none;             // what its argument is (render's NAME)
    std::vector<OptionInfo> (*options)() = nullptr;  // its own options besides SETTINGS
    std::string_view optionsHeading{};               // what the help calls them
    std::string_view optionsNote{};                  // said after the heading, in brackets
    std::string_view notes{};                        // how a run goes, after the options
    std::string_view exitStatus{};
    std::span<const FileInfo> files{};  // what it writes
};

// What torvex is, in a few words: "designs spirals ...".
extern const std::string_view programSummary;

// The menu, make, render and colors, in that order.
std::span<const CommandInfo> commandInfos();

// The command of that name; null for none.
const CommandInfo* findCommand(std::string_view name);

// The options every command takes as torvex's own: --help and --version.
std::vector<OptionInfo> programOptionInfos();

// What a settings file holds, for the help and the man page.
extern const std::string_view settingsFileText;

}  // namespace torvex::cli
