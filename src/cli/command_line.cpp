/*
 * Picks what a torvex call does from its first argument and returns the exit status.
 * runCommandLine turns argv into string views and runs dispatch inside runUntilEnd, so an end deep
 * in a command still comes back as a status. dispatch answers help and version itself, hands make,
 * render and colors the arguments after their name, and gives the menu the whole list.
 */
#include "cli/command_line.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/fatal.h"
#include "base/program_end.h"
#include "cli/arguments.h"
#include "cli/make_command.h"
#include "cli/menu_command.h"
#include "cli/render/command.h"
#include "cli/usage.h"
#include "colors/color_table.h"

namespace torvex::cli {

namespace {

int printText(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    return 0;
}

bool isHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

int colorsCommand(std::span<const std::string_view> args) {
    if (args.size() == 1 && isHelp(args.front())) {
        return printText(colorsHelpText());
    }
    if (!args.empty()) {
        return refuse(std::string(args.front()) + ": \"torvex colors\" takes no arguments");
    }
    // The loop reads ColorTable directly, so the table is filled first.
    fillColorTable();
    std::string text;
    for (int i = 0; i < colorCount; ++i) {
        text += std::to_string(i) + " " +
                std::string(ColorTable[static_cast<std::size_t>(i)].name) + "\n";
    }
    return printText(text);
}

int dispatch(std::span<const std::string_view> args, platform::FrontEnd& window) {
    // With no arguments the view is empty: it matches no command name and falls through to the
    // menu.
    const std::string_view first = args.empty() ? std::string_view{} : args.front();
    if (isHelp(first)) {
        return printText(helpText());
    }
    if (first == "--version") {
        return printText(versionText());
    }
    if (first == "make") {
        return makeCommand(args.subspan(1));
    }
    if (first == "render") {
        return renderCommand(args.subspan(1));
    }
    if (first == "colors") {
        return colorsCommand(args.subspan(1));
    }
    // The first argument is itself a setting here, so args goes on whole, without subspan(1).
    if (first.empty() || first.starts_with("--")) {
        return menuCommand(args, window);
    }
    return refuse(std::string(first) + ": unknown command (see \"torvex --help\")");
}

}  // namespace

int runCommandLine(int argc, char** argv, platform::FrontEnd& window) {
    prepareFailurePaths();
    const std::vector<std::string_view> all(argv + 1, argv + argc);
    return runUntilEnd([&] { return dispatch(all, window); });
}

}  // namespace torvex::cli
