// A command line or a settings file the program cannot take exactly ends
// with one line naming the culprit and what is allowed, status 2, and
// nothing written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "cli_case.h"
#include "spiral/setting_texts.h"

namespace torvex::testing {
namespace {

// One row of the tables below: what to run, what to feed it and what the error must mention. The
// order of the fields matters, because the rows fill them by position.
struct Refusal {
    std::vector<std::string> args;
    std::string settingsFile;  // written as s.txt first, when not empty
    // Parts that must each occur somewhere in the error line; their order is not checked.
    std::vector<std::string> saying;
    std::string input{};  // the file the command reads as standard input
};

// Runs the command in a new folder and holds it to the same contract for each row: status 2, one
// error line that starts with the program's name and contains the expected parts, nothing on
// standard output and no new file.
void expectRefused(const Refusal& r) {
    std::string shown;
    for (const std::string& arg : r.args) {
        shown += arg + " ";
    }
    // The rows share these checks, so the trace is what tells which command line failed.
    SCOPED_TRACE(shown);
    const WorkFolder folder("refused");
    // An empty text means that no file is made, so a row cannot use this field to test an empty
    // settings file.
    if (!r.settingsFile.empty()) {
        writeWholeFile(folder.path() / "s.txt", r.settingsFile);
    }
    const CommandResult result =
        runCommand(torvexCommand(r.args), {.dir = folder.path(), .standardInput = r.input});
    EXPECT_EQ(result.exitStatus, 2);
    // Counting newlines also catches a culprit echoed raw: a newline inside an argument would make
    // this 2.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(result.err.rfind("torvex: ", 0), 0u) << result.err;
    for (const std::string& part : r.saying) {
        EXPECT_NE(result.err.find(part), std::string::npos) << result.err;
    }
    EXPECT_EQ(result.out, "");
    const std::vector<std::string> left = folder.fileNames();
    // The one file allowed to be there is the s.txt written above; a scene file would raise the
    // count.
    EXPECT_EQ(left.size(), r.settingsFile.empty() ? 0u : 1u);
}

// Most rows sit just outside a limit or are almost a number, and expect the option echoed with its
// value as typed, usually beside the allowed range. For example 32768 layers is one more than the
// largest value, and 6x must not be read as 6.
TEST(Refused, ValuesTheMenuCannotStore) {
    // The empty braces in second place mean that the row needs no settings file.
    const Refusal refusals[] = {
        {{"make", "--sides", "2"}, {}, {"--sides 2", "from 3 to 32767"}},
        {{"make", "--levels", "0"}, {}, {"--levels 0", "from 1 to 32767"}},
        {{"make", "--layers", "32768"}, {}, {"--layers 32768", "32767"}},
        {{"make", "--frames", "2.5"}, {}, {"--frames 2.5", "whole number"}},
        {{"make", "--frames", "1e9"}, {}, {"--frames 1e9"}},
        // Frame 1000 of A would be A1000.pov, frame 000 of A1.
        {{"make", "--frames", "1000", "--name", "a"}, {}, {"--frames 1000", "from 1 to 999"}},
        {{"make", "--sides", "six"}, {}, {"--sides six"}},
        {{"make", "--sides", "6x"}, {}, {"--sides 6x"}},
        {{"make", "--sides", ""}, {}, {"--sides "}},
        {{"make", "--sphere-radius", "-0.5"}, {}, {"--sphere-radius -0.5", "from 0"}},
        {{"make", "--cone-radius", "1e14"}, {}, {"--cone-radius 1e14", "99999999999999.99"}},
        {{"make", "--cone-radius", "nan"}, {}, {"--cone-radius nan"}},
        {{"make", "--cone-radius", "9e999"}, {}, {"--cone-radius 9e999"}},
        {{"make", "--outer-color", "mediumspringgren"},
         {},
         {"mediumspringgren", "MediumSpringGreen"}},
        {{"make", "--inner-color", "126"}, {}, {"--inner-color 126", "0 to 125"}},
        {{"make", "--rotation", "w"}, {}, {"--rotation w", "none, x, y or z"}},
        {{"make", "--format", "png"}, {}, {"--format png", "pov, vivid or gltf"}},
        {{"make", "--format", "gltf", "--fps", "0"}, {}, {"--fps 0", "from 1 to 240"}},
        {{"make", "--format", "gltf", "--fps", "24.5"}, {}, {"--fps 24.5", "whole number"}},
        // Only the glTF animation has a frame rate.
        {{"make", "--fps", "30"}, {}, {"--fps 30", "--format gltf"}},
        {{"make", "--format", "vivid", "--fps", "30"}, {}, {"--fps 30", "--format gltf"}},
        {{"make", "--name", "ABCDE"}, {}, {"--name ABCDE", "1 to 4"}},
        {{"make", "--name", "a/b"}, {}, {"--name a/b"}},
        {{"make", "--name", ".."}, {}, {"--name ..", "not only dots"}},
        {{"make", "--name", " ab"}, {}, {"--name  ab", "no blank first or last"}},
        {{"make", "--name", "ab "}, {}, {"--name ab ", "no blank first or last"}},
        {{"--sides", "2"}, {}, {"--sides 2"}},  // the menu's settings too
    };
    for (const Refusal& r : refusals) {
        expectRefused(r);
    }
}

// Covers the ways a word can fail to fit: an unknown option, an option that ends the line without
// its value, an unknown command and an argument left over. A first word without dashes is taken as
// a command, hence the different wording for frob.
TEST(Refused, OptionsAndCommandsThatDoNotExist) {
    // Here --quiet stands without a command; it is refused although the help lists it, as it is no
    // setting of the menu.
    const Refusal refusals[] = {
        {{"make", "--frob"}, {}, {"--frob", "unknown option"}},
        {{"make", "--sides"}, {}, {"--sides", "needs a value"}},
        {{"make", "--dir"}, {}, {"--dir", "needs a value"}},
        {{"make", "--fps"}, {}, {"--fps", "needs a value"}},
        {{"frob"}, {}, {"frob", "unknown command"}},
        {{"--quiet"}, {}, {"--quiet", "unknown option"}},
        {{"colors", "extra"}, {}, {"extra"}},
    };
    for (const Refusal& r : refusals) {
        expectRefused(r);
    }
}

// Errors inside a file carry its name and line number. Comments and blank lines count: in the
// third row the bad line follows one of each and is reported as s.txt:3. A trailing comment does
// not stop the value before it from being checked, as frames = 0 shows.
TEST(Refused, SettingsFilesNameTheFileAndTheLine) {
    const Refusal refusals[] = {
        {{"make", "--settings", "missing.txt"}, {}, {"missing.txt", "cannot read"}},
        {{"make", "--settings", "s.txt"}, "sides = 6\ncolour = red\n", {"s.txt:2", "colour"}},
        {{"make", "--settings", "s.txt"}, "# a spiral\n\nsides 6\n", {"s.txt:3", "key = value"}},
        {{"make", "--settings", "s.txt"}, "frames = 0   # none\n", {"s.txt:1", "frames = 0"}},
        {{"make", "--settings", "s.txt"}, "name = TOOLONG\n", {"s.txt:1", "name = TOOLONG"}},
        // The menu writes only the scene files.
        {{"--settings", "s.txt"}, "format = gltf\n", {"format gltf", "torvex make --format gltf"}},
        {{"--format", "gltf"}, {}, {"format gltf"}},
        // A good option beside it does not excuse the file.
        {{"make", "--sides", "6", "--settings", "s.txt"}, "levels = -1\n", {"s.txt:1"}},
    };
    for (const Refusal& r : refusals) {
        expectRefused(r);
    }
}

// A settings file is small text in a regular file (or standard input):
// nothing else is read, nothing without end, and nothing waits.
TEST(Refused, SettingsFilesThatAreNoSmallText) {
    // With its "# " the line has 5002 characters, above the limit of 4096. It is a comment, so the
    // limit holds even for text that sets nothing, and it comes second so that the error must
    // count lines.
    const std::string longLine = "# " + std::string(5000, 'x') + "\n";
    // One byte more than 1 MiB, made of empty lines so that neither the line limit nor a bad key
    // can be the reason for the refusal.
    const std::string largeFile(1024 * 1024 + 1, '\n');
    // /dev/zero appears twice: named as the settings file it is refused for its kind, while as
    // standard input it is read and has to be stopped by the size limit, as it never ends.
    const Refusal refusals[] = {
        {{"make", "--settings", "/dev/zero"},
         {},
         {"/dev/zero: a character device", "- for standard"}},
        {{"make", "--settings", "."}, {}, {".: a folder"}},
        {{"make", "--settings", "s.txt"},
         "sides = 5\n" + longLine,
         {"s.txt:2", "longer than 4096"}},
        {{"make", "--settings", "s.txt"}, largeFile, {"s.txt: larger than 1 MiB"}},
        {{"make", "--settings", "-"}, {}, {"standard input: larger than 1 MiB"}, "/dev/zero"},
    };
    for (const Refusal& r : refusals) {
        expectRefused(r);
    }
    // The FIFO has its own run because expectRefused can prepare nothing but s.txt. The relative
    // name below counts on the work folder being the current one.
    const WorkFolder folder("refused");
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    // Nobody writes to the FIFO, so a plain blocking open for reading would hang here; that the
    // command returns at all is part of the test.
    const CommandResult result =
        runCommand(torvexCommand({"make", "--settings", "fifo"}), {.dir = folder.path()});
    EXPECT_EQ(result.exitStatus, 2);
    // Compared whole, so the wording of the kind and of the accepted alternatives is fixed here.
    EXPECT_EQ(result.err,
              "torvex: fifo: a FIFO, not a settings file (a regular file, or - for standard "
              "input)\n");
}

// Control bytes and bytes that are no characters, in an argument or a
// settings line, are shown escaped: the line stays one line and shows its
// culprit.
TEST(Refused, HiddenBytesAreShownEscaped) {
    using namespace std::string_literals;
    const Refusal refusals[] = {
        {{"make", "--frob\nx"}, {}, {"torvex: --frob\\nx: unknown option"}},
        {{"make", "--sides", "\x1b[31m5"}, {}, {"--sides \\x1b[31m5: must be"}},
        {{"make", "--name", "\xff\xfe"}, {}, {"--name \\xff\\xfe: must be"}},
        {{"make", "--settings", "s.txt"}, "sides = 5\0\n"s, {"s.txt:1: sides = 5\\x00: must be"}},
        {{"make", "--settings", "s.txt"},
         "frames = 2\n\xEF\xBB\xBFsides = 5\n",
         {"s.txt:2: unknown key \"\\xef\\xbb\\xbfsides\""}},
        {{"make", "--settings", "s.txt"},
         "sides = 5\r\n\tlevels\x7f = 3\n",
         {"s.txt:2", "levels\\x7f"}},
    };
    for (const Refusal& r : refusals) {
        expectRefused(r);
    }
}

// The settings come from settingKeys, the program's own table, so a key added there without a help
// entry fails this test.
TEST(Usage, HelpListsEveryOptionWithItsRangeAndDefault) {
    const CommandResult result = runCommand(torvexCommand({"--help"}));
    EXPECT_EQ(result.exitStatus, 0);
    for (const SettingKey& key : settingKeys) {
        // The blank after the name keeps a key from matching a longer option that starts with the
        // same letters.
        const std::size_t line = result.out.find("  --" + std::string(key.name) + " ");
        ASSERT_NE(line, std::string::npos) << key.name;
        // The option's line and the lines that go on with its description.
        std::string text;
        // Joins the wrapped lines with single blanks, so that a range broken across two lines is
        // still found. A line belongs to the option while it starts with 25 blanks; at the end of
        // the output the comparison sees an empty string and the loop stops.
        for (std::size_t at = line; at < result.out.size();) {
            const std::size_t end = result.out.find('\n', at);
            text += result.out.substr(at, end - at);
            at = end + 1;
            if (result.out.compare(at, 25, std::string(25, ' ')) != 0) {
                break;
            }
            text += " ";
            at += 25;
        }
        EXPECT_NE(text.find(key.allowed), std::string::npos) << text;
        EXPECT_NE(text.find("(default "), std::string::npos) << text;
    }
    // These options are no settings and have no entry in settingKeys, so they are listed by hand.
    for (const char* option : {"--settings FILE", "--dir DIR", "--quiet", "--save-settings FILE"}) {
        EXPECT_NE(result.out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(runCommand(torvexCommand({"--version"})).out, "torvex 1.0\n");
}

// Each command's --help prints that command's part of the help, wherever
// it stands among the command's options.
TEST(Usage, EveryCommandTakesHelp) {
    // The first entry of saying must open the output, so it cannot be empty; the others may stand
    // anywhere.
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> saying;
        std::vector<std::string> notSaying;
    };
    // The notSaying texts belong to other parts of the help or, like Aquamarine, to the color
    // table, and show that the output is limited to the one command. The -h row puts the flag
    // after a complete option.
    const Case cases[] = {
        {{"make", "--help"},
         {"Usage: torvex make ", "--sides N", "--save-settings FILE", "Exit status of make"},
         {"Options of render", "The menu ends"}},
        {{"make", "--sides", "5", "-h"}, {"Usage: torvex make "}, {}},
        {{"render", "--help"}, {"Usage: torvex render ", "--hosts FILE"}, {"--sides"}},
        {{"colors", "--help"}, {"Usage: torvex colors"}, {"--sides", "Aquamarine"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        const CommandResult result = runCommand(torvexCommand(c.args));
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out.rfind(c.saying.front(), 0), 0u) << result.out;
        for (const std::string& part : c.saying) {
            EXPECT_NE(result.out.find(part), std::string::npos) << part;
        }
        for (const std::string& part : c.notSaying) {
            EXPECT_EQ(result.out.find(part), std::string::npos) << part;
        }
    }
}

}  // namespace
}  // namespace torvex::testing
