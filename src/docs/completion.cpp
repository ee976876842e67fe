/*
 * Builds a bash script as one string, from fixed shell text and from the command and option
 * tables. bashCompletion walks the commands once, appending a shell function for each and
 * collecting the case lines by which _torvex later picks one. Inside such a function the text of
 * valueCases comes first and returns early when a value is being completed; what follows offers
 * option, command or scene names. The shell functions share cur, prev, words and cword, locals of
 * _torvex that bash's dynamic scoping shows to the functions it calls.
 */
#include "docs/completion.h"

#include <string_view>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/settings_options.h"

namespace torvex::docs {

namespace {

using cli::CommandInfo;
using cli::OptionInfo;
using cli::ValueKind;

constexpr std::string_view preamble =
    R"(# bash completion for torvex                                -*- shell-script -*-
# Made from torvex's command and option tables when torvex is built.

# The color names of the torvex being completed, matched in any case and
# offered in lower case while the word is.
_torvex_color_names()
{
    local number name
    while read -r number name; do
        [[ ${name,,} == "${cur,,}"* ]] || continue
        [[ $cur == "${cur,,}" ]] && name=${name,,}
        COMPREPLY+=("$name")
    done < <("$program" colors 2>/dev/null)
}

# The NAMEs of the scene files in the folder $1: NAME.inc with
# NAME000.pov, or NAME.vo with NAME000.v.
_torvex_scene_names()
{
    local file name
    for file in "$1"/*.inc "$1"/*.vo; do
        name=${file##*/}
        case $name in
            *.inc) name=${name%.inc} && [[ -f $1/${name}000.pov ]] ;;
            *) name=${name%.vo} && [[ -f $1/${name}000.v ]] ;;
        esac && [[ $name == "$cur"* ]] && COMPREPLY+=("$name")
    done
    # A NAME may hold blanks and other characters the shell reads.
    compopt -o filenames
}
)";

// The digit before the colon tells whether the first word is finished: completing the word after
// torvex make gives 1:make, while a first word still being typed gives 0: and falls to
// _torvex_menu. The text stops inside the case, so bashCompletion has to append the case lines,
// esac and the closing brace.
constexpr std::string_view dispatch = R"(
_torvex()
{
    local cur prev words cword split
    _init_completion -s || return
    local program=$1

    case $((cword > 1 ? 1 : 0)):${words[1]} in
)";

std::string quotedWords(const std::vector<std::string>& words) {
    std::string out = "'";
    // The size is above 1 once a word follows the opening quote. Words are not escaped, so none
    // may hold a single quote.
    for (const std::string& word : words) {
        out += (out.size() > 1 ? " " : "") + word;
    }
    return out + "'";
}

std::string offer(const std::vector<std::string>& words, std::string_view indent) {
    return std::string(indent) + "COMPREPLY=($(compgen -W " + quotedWords(words) +
           " -- \"$cur\"))\n";
}

// What completes the value of an option of that kind; empty for a value
// with nothing to offer (a number, a size, a new name).
std::string valueAction(const OptionInfo& option) {
    switch (option.kind) {
        case ValueKind::word:
            return "COMPREPLY=($(compgen -W '" + option.choices + "' -- \"$cur\"))";
        case ValueKind::color:
            return "_torvex_color_names";
        case ValueKind::file:
            return "_filedir";
        case ValueKind::folder:
            return "_filedir -d";
        case ValueKind::sceneName:
            return "_torvex_scene_names .";
        default:
            return {};
    }
}

// case $prev in ...: each option that takes a value, grouped by what
// completes it.
std::string valueCases(const std::vector<OptionInfo>& options) {
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    for (const OptionInfo& option : options) {
        if (option.valueName.empty()) {
            continue;
        }
        const std::string action = valueAction(option);
        auto group = groups.begin();
        while (group != groups.end() && group->first != action) {
            ++group;
        }
        if (group == groups.end()) {
            groups.push_back({action, {}});
            group = groups.end() - 1;
        }
        group->second.push_back(option.name);
    }
    if (groups.empty()) {
        return {};
    }
    std::string out = "    case $prev in\n";
    for (const auto& [action, names] : groups) {
        std::string pattern;
        for (const std::string& name : names) {
            pattern += (pattern.empty() ? "" : " | ") + name;
        }
        out += "        " + pattern + ")\n";
        // An empty action still gets its return: after an option that takes a number, the names of
        // other options must not be offered.
        if (!action.empty()) {
            out += "            " + action + "\n";
        }
        out += "            return\n            ;;\n";
    }
    // split is true when the word has the form --option=value. A value that no case above took
    // ends here instead of being completed as an option name.
    return out + "    esac\n    $split && return\n";
}

std::vector<std::string> namesOf(const std::vector<OptionInfo>& options) {
    std::vector<std::string> names;
    for (const OptionInfo& option : options) {
        names.push_back(option.name);
    }
    return names;
}

std::vector<OptionInfo> optionsOf(const CommandInfo& command) {
    std::vector<OptionInfo> options;
    if (command.takesSettings) {
        options = cli::settingsOptionInfos();
    }
    for (OptionInfo& option : command.options()) {
        options.push_back(std::move(option));
    }
    return options;
}

// The menu's words: a command or the program's options first, SETTINGS
// anywhere.
std::string menuFunction(const CommandInfo& menu) {
    const std::vector<OptionInfo> options = optionsOf(menu);
    std::vector<std::string> commands;
    for (const CommandInfo& command : cli::commandInfos()) {
        if (!command.name.empty()) {
            commands.emplace_back(command.name);
        }
    }
    std::vector<std::string> first = namesOf(options);
    for (const OptionInfo& option : cli::programOptionInfos()) {
        first.push_back(option.name);
    }
    // Past the first word a command or program option no longer fits, so settings alone are
    // offered. The synopsis lands in a shell comment and must stay on one line.
    return "\n# torvex " + std::string(menu.synopsis) + "\n_torvex_menu()\n{\n" +
           valueCases(options) + "    if ((cword > 1)); then\n" +
           offer(namesOf(options), "        ") + "    elif [[ $cur == -* ]]; then\n" +
           offer(first, "        ") + "    else\n" + offer(commands, "        ") + "    fi\n}\n";
}

// The loop over the words before the one completed that finds whether the
// command's argument is given, and the folder its files are in.
std::string operandScan(const std::vector<OptionInfo>& options) {
    // Starts at 2 because words[1] is the command. With a folder option --dir, torvex render --dir
    // out SPIR sets dir to out and steps over it, then meets SPIR and sets named.
    std::string out =
        "    local i dir=. named=false ended=false\n"
        "    for ((i = 2; i < cword; i++)); do\n"
        "        if $ended; then\n            named=true\n            continue\n        fi\n"
        "        case ${words[i]} in\n";
    std::string valued;
    for (const OptionInfo& option : options) {
        if (option.name == "--") {
            out += "            --) ended=true ;;\n";
        } else if (option.kind == ValueKind::folder) {
            out += "            " + option.name + ") dir=${words[i + 1]} && ((i++)) ;;\n";
            out += "            " + option.name + "=*) dir=${words[i]#*=} ;;\n";
        } else if (!option.valueName.empty()) {
            valued += (valued.empty() ? "" : " | ") + option.name;
        }
    }
    // Values have to be stepped over, or the 800x600 of --size 800x600 would count as the NAME.
    if (!valued.empty()) {
        out += "            " + valued + ") ((i++)) ;;\n";
    }
    // These patterns go last because bash takes the first one that matches: -*) would otherwise
    // swallow the options above.
    return out + "            -*) ;;\n            *) named=true ;;\n        esac\n    done\n";
}

// The command's name becomes part of a shell function's name, so menu, color_names and scene_names
// are already taken.
std::string commandFunction(const CommandInfo& command) {
    const std::vector<OptionInfo> options = optionsOf(command);
    std::string out = "\n# torvex " + std::string(command.synopsis) + "\n_torvex_" +
                      std::string(command.name) + "()\n{\n" + valueCases(options);
    if (command.operand != ValueKind::sceneName) {
        return out + offer(namesOf(options), "    ") + "}\n";
    }
    // After -- a word with a leading dash is a NAME, hence the test of ended. Once named is true
    // nothing more is offered.
    return out + operandScan(options) + "    if ! $ended && [[ $cur == -* ]]; then\n" +
           offer(namesOf(options), "        ") +
           "    elif ! $named; then\n        _torvex_scene_names \"$dir\"\n    fi\n}\n";
}

}  // namespace

std::string bashCompletion() {
    std::string script(preamble);
    std::string cases;
    for (const CommandInfo& command : cli::commandInfos()) {
        if (command.name.empty()) {
            script += menuFunction(command);
        } else {
            script += commandFunction(command);
            cases += "        1:" + std::string(command.name) + ") _torvex_" +
                     std::string(command.name) + " ;;\n";
        }
    }
    std::string programOptions;
    for (const OptionInfo& option : cli::programOptionInfos()) {
        // The program's options share one case line without an action, so nothing is offered after
        // torvex --help. The table must hold at least one, as a case line without a pattern is a
        // syntax error.
        programOptions += (programOptions.empty() ? "" : " | ") + ("1:" + option.name);
    }
    return script + std::string(dispatch) + cases + "        " + programOptions +
           ") ;;\n        *) _torvex_menu ;;\n    esac\n} &&\n    complete -F _torvex torvex\n";
}

}  // namespace torvex::docs
