// A command line or a settings file the program cannot take exactly ends
// with one line naming the culprit and what is allowed, status 2, and
// nothing written.
#include <gtest/gtest.h>

#include <algorithm>

#include "cli_case.h"
#include "spiral/setting_texts.h"

namespace torvex::testing {
namespace {

// Runs the command with input it must turn down and checks how it ends. A Refusal describes one
// such run: the arguments, the text of an optional settings file, and fragments that must all
// occur somewhere in the error output, in any order. Three tests keep tables of these and pass
// each row to expectRefused, which holds the checks common to them, so a new case needs only a new
// row. The last test covers the help and version texts instead.
struct Refusal {
    std::vector<std::string> args;
    std::string settingsFile;  // written as s.txt first, when not empty
    std::vector<std::string> saying;
};

void expectRefused(const Refusal& r) {
    std::string shown;
    for (const std::string& arg : r.args) {
        shown += arg + " ";
    }
    // The rows share the checks below, so a failure needs the joined arguments to tell which row
    // it came from.
    SCOPED_TRACE(shown);
    const WorkFolder folder("refused");
    if (!r.settingsFile.empty()) {
        // The command runs in this folder, which is why the rows can name the file plainly as
        // s.txt.
        writeWholeFile(folder.path() / "s.txt", r.settingsFile);
    }
    const CommandResult result = runCommand(torvexCommand(r.args), {.dir = folder.path()});
    EXPECT_EQ(result.exitStatus, 2);
    // Counting newlines catches both a message spread over two lines (2) and one without its final
    // newline (0).
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(result.err.rfind("torvex: ", 0), 0u) << result.err;
    for (const std::string& part : r.saying) {
        EXPECT_NE(result.err.find(part), std::string::npos) << result.err;
    }
    EXPECT_EQ(result.out, "");
    const std::vector<std::string> left = folder.fileNames();
    // The settings file itself is the one file that may remain. The missing.txt row leaves
    // settingsFile empty and so expects 0.
    EXPECT_EQ(left.size(), r.settingsFile.empty() ? 0u : 1u);
}

TEST(Refused, ValuesTheMenuCannotStore) {
    // Several rows sit just outside a limit: 2 sides where 3 is the least, 32768 layers where
    // 32767 is the most, color 126 after 125. 9e999 is a well-formed number too large for a
    // double.
    const Refusal refusals[] = {
        {{"make", "--sides", "2"}, {}, {"--sides 2", "from 3 to 32767"}},
        {{"make", "--levels", "0"}, {}, {"--levels 0", "from 1 to 32767"}},
        {{"make", "--layers", "32768"}, {}, {"--layers 32768", "32767"}},
        {{"make", "--frames", "2.5"}, {}, {"--frames 2.5", "whole number"}},
        {{"make", "--frames", "1e9"}, {}, {"--frames 1e9"}},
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
        {{"--sides", "2"}, {}, {"--sides 2"}},  // the menu's settings too
    };
    for (const Refusal& r : refusals) {
        expectRefused(r);
    }
}

TEST(Refused, OptionsAndCommandsThatDoNotExist) {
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

// Comments and blank lines count towards the reported line: in "# a spiral", an empty line, "sides
// 6", the culprit is s.txt:3.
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

TEST(Usage, HelpListsEveryOptionWithItsRangeAndDefault) {
    const CommandResult result = runCommand(torvexCommand({"--help"}));
    EXPECT_EQ(result.exitStatus, 0);
    for (const SettingKey& key : settingKeys) {
        // The space after the name keeps a key from matching a longer option that begins the same
        // way.
        const std::size_t line = result.out.find("  --" + std::string(key.name) + " ");
        // This has to stop the test, since substr throws when given npos as its start.
        ASSERT_NE(line, std::string::npos) << key.name;
        // Cutting the text at the newline makes the range and the default count only when they
        // stand on the option's own line.
        const std::string text = result.out.substr(line, result.out.find('\n', line) - line);
        EXPECT_NE(text.find(key.allowed), std::string::npos) << text;
        EXPECT_NE(text.find("(default "), std::string::npos) << text;
    }
    for (const char* option : {"--settings FILE", "--dir DIR", "--quiet", "--save-settings FILE"}) {
        EXPECT_NE(result.out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(runCommand(torvexCommand({"--version"})).out, "torvex 1.0\n");
}

}  // namespace
}  // namespace torvex::testing
