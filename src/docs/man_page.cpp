/*
 * Assembles a roff man page as one string, mostly by turning the command and option tables into
 * entries with the roff helpers. manPage joins the sections in page order, and header alone uses
 * the release. Each section builder returns text that ends in a newline, because the next one
 * starts with a macro, which roff recognizes only at the start of a line. Prose goes through
 * roffParagraph, command synopses through roffWords and shell lines through literalBlock, so the
 * constants here hold plain text without roff escapes.
 */
#include "docs/man_page.h"

#include <array>
#include <set>
#include <vector>

#include "cli/commands.h"
#include "cli/settings_file.h"
#include "cli/settings_options.h"
#include "docs/roff.h"

namespace torvex::docs {

namespace {

using cli::CommandInfo;
using cli::OptionInfo;

// Starts in lower case because descriptionSection prints a bold torvex before it, making one
// sentence. The two blanks between sentences matter: roffParagraph starts a new source line there.
constexpr std::string_view description =
    "designs one kind of animated object, a spiral of nested regular polygons, and writes it as "
    "animation scene files for two ray tracers: POV-Ray (its version 2 scene language) and "
    "Vivid.  In a full-screen, mouse-and-keyboard menu you set the number of sides, levels, "
    "layers and frames, the sphere and cone radii, three colors out of 126 named colors, a "
    "rotation axis, the output format and a base file name of up to four characters.  Then you "
    "run TEST, a wireframe preview that writes nothing, or MAKE, which plays the animation once "
    "while it writes a setup file and one scene file per frame into the current folder.";

// Each entry becomes a paragraph of its own after description. The array's size is written out: an
// entry too many does not compile, while one too few leaves an empty paragraph on the page.
constexpr std::array<std::string_view, 4> descriptionParagraphs = {
    "The same program makes those files without a window (torvex make), renders them with "
    "POV-Ray on every core or on other machines and makes a looping animation of them (torvex "
    "render), and lists the color names (torvex colors).  A torvex built without the window "
    "(the torvex-nox package) has every command but the menu.",
    "In the menu the mouse or the arrow keys move the ball, and a click, Enter or Space picks "
    "the item under it.  Esc or the right mouse button opens Quit and F1 the help pages; "
    "Alt+Enter or F11 toggles fullscreen, and PrintScreen saves the screen.",
    "Every file is written under a temporary name and renamed into place when whole, and it "
    "replaces only a regular file (or a link to one): a killed or failed run leaves no "
    "half-written file under a file's name, and a device, a FIFO or a folder under that name "
    "ends the run as a file that cannot be written does.",
    "Unlike the menu, which raises a value below a field's minimum, the command line takes no "
    "value it would have to guess at: a bad option or settings line ends the command with one "
    "line on standard error naming it and what is allowed, and nothing written.",
};

// A newline separates commands, and a command stays on one line however long: manPageExamples
// hands these strings out as they are, and exampleLines wraps them for the page alone.
constexpr std::array<Example, 5> examples = {{
    {"Write the default spiral's files, TRVX.inc and TRVX000.pov to TRVX009.pov, into the "
     "current folder, and render them with one camera that shows the whole spiral, into "
     "TRVX.gif:",
     "torvex make\ntorvex render TRVX --fit"},
    {"A heptagon spiral turning about the Y axis, 36 frames, rendered at 800x600 and made into "
     "an MP4 for the web:",
     "torvex make --sides 7 --levels 14 --layers 3 --frames 36 --rotation y --sphere-radius 4 "
     "--cone-radius 2 --outer-color gold --middle-color steelblue --inner-color firebrick "
     "--name SPIR\ntorvex render SPIR --fit --size 800x600 --mp4"},
    {"Keep a design in a settings file, make a longer run of it in a folder of its own, and "
     "open it in the menu:",
     "torvex make --sides 9 --levels 40 --layers 3 --outer-color gold --save-settings gold.txt\n"
     "torvex make --settings gold.txt --frames 90 --dir gold\ntorvex --settings gold.txt"},
    {"Render only every tenth frame first, at draft quality, for a quick look:",
     "torvex render SPIR --frames 0,10,20,30 --quality draft"},
    {"Spread the frames over the machines of hosts.txt, one GNU parallel sshlogin a line (such "
     "as 8/me@workstation, render1.example.net, or : for this machine):",
     "torvex render SPIR --hosts hosts.txt"},
}};

std::string section(std::string_view heading) {
    return ".SH " + roffQuoted(heading) + "\n";
}

std::string subsection(std::string_view heading) {
    return ".SS " + roffQuoted(heading) + "\n";
}

// "torvex make [SETTINGS] ...": the program's name and a command's words.
std::string commandLine(std::string_view words) {
    return roffWords("torvex " + std::string(words));
}

// A command line of an example, wrapped with backslashes as a shell
// takes it, within a man page's width; an option stays with its value.
std::string exampleLines(std::string_view line) {
    constexpr std::size_t width = 64;
    constexpr std::string_view indent = "    ";
    // A unit is what may not be split over two lines: a lone word, or an option with the one word
    // after it. --size 800x600 is one unit, while --fit before it stays alone because --size
    // starts with a dash.
    std::vector<std::string> units;
    while (!line.empty()) {
        const std::size_t blank = line.find(' ');
        const std::string_view word = line.substr(0, blank);
        line = blank == std::string_view::npos ? std::string_view{} : line.substr(blank + 1);
        if (!units.empty() && units.back().starts_with("--") &&
            units.back().find(' ') == std::string::npos && !word.starts_with("-")) {
            units.back() += " " + std::string(word);
        } else {
            units.emplace_back(word);
        }
    }
    std::string out;
    std::string current;
    for (const std::string& unit : units) {
        // In the heptagon example the text up to --frames 36 fills 56 characters; --rotation y
        // would make it 69, so the line breaks there. The blank and backslash come on top of
        // width, so a line can reach 66, or more when a single unit is too long to fit.
        if (!current.empty() && current.size() + 1 + unit.size() > width) {
            // roffText turns the backslash into \e; a bare one at the end of a line would make
            // roff join it with the next.
            out += roffText(current + " \\") + "\n";
            current = indent;
        } else if (!current.empty()) {
            current += " ";
        }
        current += unit;
    }
    return out + roffText(current) + "\n";
}

std::string literalBlock(std::string_view lines) {
    // .nf keeps roff from filling the lines into a paragraph and .RS indents them. Both are undone
    // at the end, or the text after the block would be set the same way.
    std::string out = ".PP\n.RS 4\n.nf\n";
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        out += exampleLines(lines.substr(0, end));
        lines = end == std::string_view::npos ? std::string_view{} : lines.substr(end + 1);
    }
    return out + ".fi\n.RE\n";
}

std::string optionEntries(const std::vector<OptionInfo>& options) {
    std::string out;
    for (const OptionInfo& option : options) {
        // .TP takes the next source line as the tag and what follows as its indented body, so the
        // tag must not hold a newline.
        out += ".TP\n" + roffOptionTag(option.name, option.valueName) + "\n" +
               roffParagraph(option.description);
    }
    return out;
}

// The arguments of .TH are title, section, date, source and manual name, in that order. The NAME
// line keeps the form "name \- summary", which tools that index man pages look for.
std::string header(const Release& release) {
    return ".\\\" The man page of torvex, made from its command and option tables.\n"
           ".TH TORVEX 1 " +
           roffQuoted(release.date) + " " + roffQuoted("torvex " + release.version) + " " +
           roffQuoted("User Commands") + "\n" +
           // Options and color names are typed as shown: no word is broken.
           ".nh\n" + section("NAME") + "torvex \\- " + roffText(cli::programSummary) + "\n";
}

std::string synopsisSection() {
    std::string out = section("SYNOPSIS");
    for (const CommandInfo& command : cli::commandInfos()) {
        // .br ends the output line; roff would otherwise run the synopses together as one
        // paragraph.
        out += commandLine(command.synopsis) + "\n.br\n";
    }
    return out + commandLine("--help | --version") + "\n.br\n" + commandLine("COMMAND --help") +
           "\n";
}

std::string descriptionSection() {
    // .B sets just its own line in bold, and roff fills it together with the text after it:
    // "torvex designs one kind of animated object".
    std::string out = section("DESCRIPTION") + ".B torvex\n" + roffParagraph(description);
    for (const std::string_view paragraph : descriptionParagraphs) {
        out += ".PP\n" + roffParagraph(paragraph);
    }
    return out;
}

std::string commandsSection() {
    std::string out = section("COMMANDS");
    for (const CommandInfo& command : cli::commandInfos()) {
        out += ".TP\n" + commandLine(command.synopsis) + "\n" + roffParagraph(command.description);
        if (!command.notes.empty()) {
            // .IP without a tag starts a second paragraph at the indent of the .TP body, where .PP
            // would go back to the margin.
            out += ".IP\n" + roffParagraph(command.notes);
        }
    }
    return out;
}

std::string optionsSection() {
    // Settings are listed once, under their own heading, and not again for the commands that take
    // them. command.options() therefore has to hold a command's own options alone.
    std::string out = section("OPTIONS") +
                      roffParagraph(
                          "An option's value is the argument after it, or follows it "
                          "after an equals sign (--sides=6).") +
                      subsection("SETTINGS") +
                      roffParagraph(
                          "The menu and torvex make take them; each defaults to what "
                          "the menu starts with.") +
                      optionEntries(cli::settingsOptionInfos());
    for (const CommandInfo& command : cli::commandInfos()) {
        // A command without a heading is left out whole, its note and options included.
        if (command.optionsHeading.empty()) {
            continue;
        }
        out += subsection(command.optionsHeading);
        if (!command.optionsNote.empty()) {
            // The period is added here, so a note in the table ends without one.
            out += roffParagraph(std::string(command.optionsNote) + ".");
        }
        out += optionEntries(command.options());
    }
    return out + subsection("Options of torvex itself") +
           roffParagraph(
               "Each stands alone after torvex, or after a command for its part of "
               "the help.") +
           optionEntries(cli::programOptionInfos());
}

std::string settingsFilesSection() {
    // The limits are taken from the constants, so the text follows a change to them. Shifting by
    // 20 divides by 1048576 and drops the remainder: a limit of 1.5 MiB would print as 1.
    return section("SETTINGS FILES") + roffParagraph(cli::settingsFileText) + ".PP\n" +
           roffParagraph(
               "It is read only from a regular file of at most " +
               std::to_string(cli::settingsFileLimit >> 20) + " MiB with lines of at most " +
               std::to_string(cli::settingsLineLimit) +
               " bytes, or from standard input as --settings -; a byte-order mark at its start "
               "is passed over.  torvex make --save-settings FILE writes every setting into one.  "
               "Such as:") +
           literalBlock(settingsFileExample);
}

std::string exitStatusSection() {
    std::string out = section("EXIT STATUS");
    bool first = true;
    for (const CommandInfo& command : cli::commandInfos()) {
        // The first paragraph needs no .PP, as .SH already begins one.
        out += (first ? "" : ".PP\n") + roffParagraph(command.exitStatus);
        first = false;
    }
    return out;
}

std::string filesSection() {
    std::string out =
        section("FILES") + roffParagraph(
                               "NAME is the name setting (TRVX unless set), in the folder a "
                               "command works in.");
    std::set<std::string_view> listed;
    for (const CommandInfo& command : cli::commandInfos()) {
        for (const cli::FileInfo& file : command.files) {
            // insert reports false for a name already seen, so a file that several commands share
            // is listed once, with the description of the first.
            if (listed.insert(file.name).second) {
                out += ".TP\n" + roffWords(file.name) + "\n" + roffParagraph(file.description);
            }
        }
    }
    return out;
}

std::string examplesSection() {
    std::string out = section("EXAMPLES");
    bool first = true;
    for (const Example& example : examples) {
        out +=
            (first ? "" : ".PP\n") + roffParagraph(example.what) + literalBlock(example.commands);
        first = false;
    }
    return out;
}

std::string seeAlsoSection() {
    // .BR alternates bold and roman between its arguments and sets no blank between them: povray
    // in bold, then (1), in roman.
    return section("SEE ALSO") +
           ".BR povray (1),\n.BR ffmpeg (1),\n.BR parallel (1),\n.BR ssh (1),\n.BR rsync (1)\n"
           ".PP\n" +
           roffParagraph(
               "The README in the documentation of the torvex package, with the "
               "render on several machines and TORVEX in the browser.");
}

}  // namespace

// The extern declaration in the header gives this const external linkage. literalBlock would wrap
// a line of words longer than 64 characters with a shell's backslash, so lines here should stay
// within that.
const std::string_view settingsFileExample =
    "# a nonagon spiral in gold\nsides = 9\nlevels = 40\nlayers = 3\nsphere-radius = 4\n"
    "outer-color = gold";

std::span<const Example> manPageExamples() {
    return examples;
}

std::string manPage(const Release& release) {
    return header(release) + synopsisSection() + descriptionSection() + commandsSection() +
           optionsSection() + settingsFilesSection() + exitStatusSection() + filesSection() +
           examplesSection() + seeAlsoSection();
}

}  // namespace torvex::docs
