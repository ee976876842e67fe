/*
 * Builds the help and version texts as strings and leaves the printing to the caller. The wording
 * comes from the command and option tables, and this code only decides which sections appear and
 * in what order. helpText joins the sections of several commands, while commandHelp builds the
 * page of a single one from the same section helpers.
 */
#include "cli/usage.h"

#include "cli/commands.h"
#include "cli/settings_options.h"
#include "cli/version.h"

namespace torvex::cli {

namespace {

constexpr std::size_t summaryColumn = 34;

std::string paragraph(std::string_view text) {
    return wrappedText(text, 0, 0);
}

std::string usageLines() {
    std::string text = "Usage:\n";
    for (const CommandInfo& command : commandInfos()) {
        std::string summary(command.summary);
        if (command.name == "render") {
            summary += " (\"torvex render --help\")";
        }
        text += columnEntry("  torvex " + std::string(command.synopsis), summary, summaryColumn);
    }
    // Joined with " | " between names and none before the first, so options A and B give "A | B"
    // on a single usage entry.
    std::string options;
    for (const OptionInfo& option : programOptionInfos()) {
        options += (options.empty() ? "" : " | ") + option.name;
    }
    return text + columnEntry("  torvex " + options, "(torvex COMMAND --help: that command alone)",
                              summaryColumn);
}

// The list is made from the settings key table, so a new key shows up in the full help and in the
// help of commands that take settings with no change here.
std::string settingsSection() {
    return "\nSETTINGS (each defaults to what the menu starts with):\n" +
           optionLines(settingsOptionInfos());
}

std::string optionsSection(const CommandInfo& command) {
    const std::vector<OptionInfo> options = command.options();
    // Either a missing heading or an empty option list drops the whole section, including its
    // leading newline, so callers can append the result unconditionally.
    if (command.optionsHeading.empty() || options.empty()) {
        return {};
    }
    std::string heading(command.optionsHeading);
    if (!command.optionsNote.empty()) {
        heading += " (" + std::string(command.optionsNote) + ")";
    }
    return "\n" + heading + ":\n" + optionLines(options);
}

std::string notesOf(const CommandInfo& command) {
    return (command.notes.empty() ? std::string() : paragraph(command.notes)) +
           paragraph(command.exitStatus);
}

std::string commandHelp(std::string_view name) {
    // The result of findCommand is dereferenced unchecked: name must be in the command table. The
    // callers below pass fixed names, so renaming a command in the table means changing them too.
    const CommandInfo& command = *findCommand(name);
    std::string text =
        "Usage: torvex " + std::string(command.synopsis) + "\n" + paragraph(command.description);
    if (command.takesSettings) {
        text += settingsSection();
    }
    text += optionsSection(command);
    text += "\n";
    if (command.takesSettings) {
        text += paragraph(settingsFileText);
    }
    return text + notesOf(command);
}

}  // namespace

// SETTINGS and the settings file text appear once here, ahead of the notes, instead of being
// repeated for each command as joining commandHelp pages would do.
std::string helpText() {
    const CommandInfo& menu = *findCommand("");
    const CommandInfo& make = *findCommand("make");
    const CommandInfo& render = *findCommand("render");
    return paragraph("TORVEX " + std::string(programSummary) + ".") + "\n" + usageLines() +
           settingsSection() + optionsSection(make) + "\n" + paragraph(settingsFileText) +
           notesOf(menu) + notesOf(make) + optionsSection(render) + "\n" + notesOf(render);
}

std::string makeHelpText() {
    return commandHelp("make");
}

std::string colorsHelpText() {
    return commandHelp("colors");
}

std::string renderHelpText() {
    return commandHelp("render");
}

std::string versionText() {
    return "torvex " + std::string(torvexVersion) + "\n";
}

}  // namespace torvex::cli
