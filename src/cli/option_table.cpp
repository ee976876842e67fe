/*
 * Builds the texts of the command line's help and its messages about options. optionLines() makes
 * a head from each option's name and value and hands it to columnEntry(), which pads it to the
 * description column and lets wrappedText() fill the rest of the lines.
 */
#include "cli/option_table.h"

#include <algorithm>

namespace torvex::cli {

namespace {

constexpr std::size_t descriptionColumn = 25;
constexpr std::size_t lineWidth = 80;

}  // namespace

std::string wrappedText(std::string_view text, std::size_t firstColumn, std::size_t indent) {
    std::string out;
    std::size_t column = firstColumn;
    bool lineStarted = false;
    std::size_t gap = 0;  // the blanks before the next word: two after a sentence
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        text = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
        // Two blanks in a row leave an empty word between them, which is how the wider gap after a
        // sentence is noticed; three or more still count as two.
        if (word.empty()) {
            gap = 2;
            continue;
        }
        // At column 70 a word of 8 letters ends at 70 + 1 + 8 = 79 and stays, while one of 9
        // reaches 80 and starts a new line. A word too long for any line is written whole, as the
        // first of a line is not measured.
        if (lineStarted && column + std::max<std::size_t>(gap, 1) + word.size() >= lineWidth) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
            lineStarted = false;
        }
        if (lineStarted) {
            const std::size_t blanks = std::max<std::size_t>(gap, 1);
            out += std::string(blanks, ' ');
            column += blanks;
        }
        out += word;
        column += word.size();
        lineStarted = true;
        gap = 0;
    }
    return out + "\n";
}

std::string describeOption(std::string_view help, std::string_view allowed,
                           std::string_view defaultValue) {
    std::string text(help);
    if (!allowed.empty()) {
        text += (text.empty() ? "" : ": ") + std::string(allowed);
    }
    if (!defaultValue.empty()) {
        text += " (default " + std::string(defaultValue) + ")";
    }
    return text;
}

std::string notAllowed(std::string_view option, std::string_view value, std::string_view allowed) {
    return std::string(Arguments::optionName(option)) + " " + std::string(value) + ": must be " +
           std::string(allowed);
}

std::string unknownOption(std::string_view option, std::string_view command) {
    // The quotation is left open here, to be closed after the command in one place and after
    // --help in the other.
    const std::string named = "\"torvex " + std::string(command);
    return std::string(option) + ": unknown option of " + named + "\" (see " + named + " --help\")";
}

std::string columnEntry(std::string_view head, std::string_view text, std::size_t column) {
    std::string line(head);
    std::string entry;
    // One blank must remain between head and text: with column 25, a head of 24 characters shares
    // the line and one of 25 gets its own. So resize() below only pads and cuts nothing off.
    if (line.size() + 1 > column) {
        entry = line + "\n";
        line.clear();
    }
    line.resize(column, ' ');
    return entry + line + wrappedText(text, column, column);
}

std::string optionLines(std::span<const OptionInfo> options) {
    std::string text;
    for (const OptionInfo& option : options) {
        std::string head = "  " + option.name;
        if (!option.valueName.empty()) {
            head += " " + std::string(option.valueName);
        }
        text += columnEntry(head, option.description, descriptionColumn);
    }
    return text;
}

}  // namespace torvex::cli
