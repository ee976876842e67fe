// What torvex's three descriptions of itself say: torvex --help, the man
// page made from the same tables, and the README, whose option tables are
// written by hand.  They must name the same commands and options with the
// same words, and the man page every file the others say torvex writes;
// the man page's examples must work as written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/render/options.h"
#include "cli/settings_file.h"
#include "docs/man_page.h"
#include "spiral/params.h"
#include "support/command.h"
#include "support/work_folder.h"

namespace torvex::testing {
namespace {

// Each group of options ("SETTINGS", "Options of make", ...) as lines of
// "--option VALUE: what it says".
using OptionGroups = std::map<std::string, std::vector<std::string>>;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Runs of blanks as one, so that texts wrapped differently compare equal.
std::string oneBlank(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c != ' ' || (!out.empty() && out.back() != ' ')) {
            out += c;
        }
    }
    return trimmed(out);
}

// The text of a roff line: font changes dropped, escapes as the characters
// they print.
std::string unroff(std::string_view line) {
    static const std::vector<std::pair<std::string, std::string>> escapes = {
        {"\\fB", ""}, {"\\fI", ""}, {"\\fR", ""},  {"\\fP", ""},
        {"\\&", ""},  {"\\-", "-"}, {"\\e", "\\"}, {"\\(dq", "\""}};
    std::string out;
    for (std::size_t at = 0; at < line.size();) {
        bool replaced = false;
        for (const auto& [escape, text] : escapes) {
            if (line.substr(at).starts_with(escape)) {
                out += text;
                at += escape.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out += line[at++];
        }
    }
    return out;
}

std::string unquoted(std::string text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

// "SETTINGS (each defaults ...):" as "SETTINGS".
std::string headingName(const std::string& line) {
    return line.substr(0, std::min(line.find(" ("), line.find(':')));
}

// torvex --help: a heading at the line's start, then an option a line
// from its third column with its description from the 26th, going on in
// lines that start there.
OptionGroups helpOptions(const std::string& help) {
    OptionGroups groups;
    std::vector<std::string>* group = nullptr;
    for (const std::string& line : linesOf(help)) {
        if (!line.empty() && line[0] != ' ' && line.back() == ':' && line != "Usage:") {
            group = &groups[headingName(line)];
        } else if (group != nullptr && line.starts_with("  -")) {
            const std::string term =
                trimmed(line.substr(2, std::min<std::size_t>(line.size(), 25) - 2));
            group->push_back(term + ":" + (line.size() > 25 ? " " + line.substr(25) : ""));
        } else if (group != nullptr && !group->empty() && line.starts_with(std::string(25, ' '))) {
            group->back() += " " + line.substr(25);
        } else if (line.empty() || line[0] != ' ') {
            group = nullptr;
        }
    }
    for (auto& [name, entries] : groups) {
        for (std::string& entry : entries) {
            entry = oneBlank(entry);
        }
    }
    return groups;
}

// The lines of the man page's section (.SH) of that name.
std::vector<std::string> manSection(const std::string& page, const std::string& name) {
    std::vector<std::string> lines;
    bool inside = false;
    for (const std::string& line : linesOf(page)) {
        if (line.starts_with(".SH ")) {
            inside = unquoted(line.substr(4)) == name;
        } else if (inside) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The tagged paragraphs (.TP) of a part of the man page, each as "tag:
// text", under the subsection (.SS) they stand in.
OptionGroups manEntries(const std::vector<std::string>& lines) {
    OptionGroups groups;
    std::string heading;
    std::string* entry = nullptr;
    bool tagNext = false;
    for (const std::string& line : lines) {
        if (line.starts_with(".SS ")) {
            heading = unquoted(line.substr(4));
            entry = nullptr;
        } else if (line == ".TP") {
            tagNext = true;
        } else if (tagNext) {
            groups[heading].push_back(unroff(line) + ":");
            entry = &groups[heading].back();
            tagNext = false;
        } else if (line.starts_with(".")) {
            entry = nullptr;
        } else if (entry != nullptr) {
            *entry += " " + unroff(line);
        }
    }
    for (auto& [name, entries] : groups) {
        for (std::string& text : entries) {
            text = oneBlank(text);
        }
    }
    return groups;
}

// The cells of a Markdown table's row, with the Markdown taken out: code
// marks and backslash escapes.
std::vector<std::string> cellsOf(const std::string& row) {
    std::vector<std::string> cells;
    std::string cell;
    for (std::size_t at = 1; at < row.size(); ++at) {
        if (row[at] == '\\' && at + 1 < row.size()) {
            cell += row[++at];
        } else if (row[at] == '|') {
            cells.push_back(trimmed(cell));
            cell.clear();
        } else if (row[at] != '`') {
            cell += row[at];
        }
    }
    return cells;
}

// The README's tables, by the first cell of their heading row.
std::map<std::string, std::vector<std::vector<std::string>>> readmeTables(
    const std::string& readme) {
    std::map<std::string, std::vector<std::vector<std::string>>> tables;
    std::vector<std::vector<std::string>>* table = nullptr;
    for (const std::string& line : linesOf(readme)) {
        if (!line.starts_with("|")) {
            table = nullptr;
        } else if (table == nullptr) {
            table = &tables[cellsOf(line).at(0)];
        } else if (!line.starts_with("|---")) {
            table->push_back(cellsOf(line));
        }
    }
    return tables;
}

OptionGroups readmeOptions(const std::string& readme) {
    const std::map<std::string, std::string> groupOfTable = {
        {"setting", "SETTINGS"},
        {"option of make", "Options of make"},
        {"option of render", "Options of render"}};
    OptionGroups groups;
    for (const auto& [heading, rows] : readmeTables(readme)) {
        if (groupOfTable.contains(heading)) {
            for (const std::vector<std::string>& cells : rows) {
                groups[groupOfTable.at(heading)].push_back(
                    oneBlank(cells.at(0) + ": " + cells.at(1)));
            }
        }
    }
    return groups;
}

// The command lines of the help's usage: "torvex make [SETTINGS] ...".
std::vector<std::string> helpSynopses(const std::string& help) {
    std::vector<std::string> synopses;
    for (const std::string& line : linesOf(help)) {
        if (line.starts_with("  torvex ") && line.find(" | ") == std::string::npos) {
            synopses.push_back(trimmed(line.substr(2, line.find("  ", 2) - 2)));
        }
    }
    return synopses;
}

const std::string& helpText() {
    static const std::string help = runCommand(torvexCommand({"--help"})).out;
    return help;
}

const std::string& manPageText() {
    static const std::string page = readWholeFile(TORVEX_MAN_PAGE);
    return page;
}

const std::string& readmeText() {
    static const std::string readme = readWholeFile(TORVEX_README);
    return readme;
}

TEST(Documentation, ManPageHelpAndReadmeTellTheSameOptions) {
    const OptionGroups help = helpOptions(helpText());
    const OptionGroups man = manEntries(manSection(manPageText(), "OPTIONS"));
    const OptionGroups readme = readmeOptions(readmeText());
    for (const std::string group : {"SETTINGS", "Options of make", "Options of render"}) {
        SCOPED_TRACE(group);
        ASSERT_TRUE(help.contains(group));
        EXPECT_GE(help.at(group).size(), 4u);
        EXPECT_THAT(man.contains(group) ? man.at(group) : std::vector<std::string>{},
                    ::testing::ElementsAreArray(help.at(group)))
            << "in the man page";
        EXPECT_THAT(readme.contains(group) ? readme.at(group) : std::vector<std::string>{},
                    ::testing::ElementsAreArray(help.at(group)))
            << "in the README";
    }
}

TEST(Documentation, ManPageHelpAndReadmeTellTheSameCommands) {
    std::set<std::string> man;
    for (const std::string& line : manSection(manPageText(), "SYNOPSIS")) {
        man.insert(oneBlank(unroff(line)));
    }
    std::set<std::string> readme;
    const auto tables = readmeTables(readmeText());
    ASSERT_TRUE(tables.contains("command"));
    for (const std::vector<std::string>& row : tables.at("command")) {
        readme.insert(row.at(0));
    }
    const std::vector<std::string> help = helpSynopses(helpText());
    EXPECT_EQ(help.size(), 4u);
    for (const std::string& synopsis : help) {
        EXPECT_TRUE(man.contains(synopsis)) << synopsis;
        EXPECT_TRUE(readme.contains(synopsis)) << synopsis;
    }
}

// The files the README and --help say torvex writes, as the man page
// names them: the scene's name as NAME, a frame's number as 000.
std::set<std::string> filesNamedIn(const std::string& text) {
    static const std::regex name(
        R"(\b(NAME|SPIR|TRVX)[0-9]*(\.[a-z0-9]+)+|torvex-screen-NNN\.png)");
    static const std::regex number("^(NAME|SPIR|TRVX)[0-9]+");
    static const std::regex scene("^(SPIR|TRVX)");
    std::set<std::string> names;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), name);
         match != std::sregex_iterator(); ++match) {
        const std::string named = std::regex_replace(match->str(), number, "NAME000",
                                                     std::regex_constants::format_first_only);
        names.insert(std::regex_replace(named, scene, "NAME"));
    }
    return names;
}

TEST(Documentation, ManPageNamesEveryFileTorvexWrites) {
    std::set<std::string> man;
    for (const auto& [group, entries] : manEntries(manSection(manPageText(), "FILES"))) {
        for (const std::string& entry : entries) {
            const std::set<std::string> named = filesNamedIn(entry.substr(0, entry.find(':')));
            man.insert(named.begin(), named.end());
        }
    }
    std::set<std::string> written = filesNamedIn(helpText());
    const std::set<std::string> readme = filesNamedIn(readmeText());
    written.insert(readme.begin(), readme.end());
    written.erase("NAME.zip");  // the web page's download, no file of the torvex command
    EXPECT_GE(written.size(), 12u);
    for (const std::string& file : written) {
        EXPECT_TRUE(man.contains(file)) << file;
    }
}

std::vector<std::string> wordsOf(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// The man page's examples: each torvex make runs as written, one after
// the other in one folder (a settings file saved is used next), and each
// torvex render is a command line render takes.
TEST(Documentation, ManPageExamplesWorkAsWritten) {
    WorkFolder folder("man-examples");
    int made = 0;
    for (const docs::Example& example : docs::manPageExamples()) {
        std::istringstream lines{std::string(example.commands)};
        for (std::string line; std::getline(lines, line);) {
            SCOPED_TRACE(line);
            std::vector<std::string> words = wordsOf(line);
            ASSERT_EQ(words.at(0), "torvex");
            words.erase(words.begin());
            if (!words.empty() && words[0] == "make") {
                const CommandResult result = runCommand(torvexCommand(words));
                EXPECT_EQ(result.exitStatus, 0) << result.err;
                ++made;
            } else if (!words.empty() && words[0] == "render") {
                const std::vector<std::string_view> args(words.begin() + 1, words.end());
                cli::RenderOptions options;
                EXPECT_EQ(cli::parseRenderOptions(args, options), "");
            }
        }
    }
    EXPECT_GE(made, 3);
    // The README shows the same settings file.
    std::istringstream example{std::string(docs::settingsFileExample)};
    for (std::string line; std::getline(example, line);) {
        EXPECT_NE(readmeText().find("\n    " + line + "\n"), std::string::npos) << line;
    }
    SpiralParams settings;
    writeWholeFile("example.txt", std::string(docs::settingsFileExample));
    EXPECT_EQ(cli::readSettingsFile("example.txt", settings), "");
    EXPECT_EQ(settings.sides, 9);
}

}  // namespace
}  // namespace torvex::testing
