// What the page takes of a MAKE run: the files that are whole, the
// command line that makes the same files without a browser, which the
// command line itself reads back into the same settings, and the settings
// as words, which its glTF maker reads back.
#include "frontends/web/run_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/settings_options.h"
#include "spiral/params.h"
#include "spiral/setting_texts.h"
#include "support/work_dir_test.h"

namespace torvex::testing {
namespace {

using RunFiles = WorkDirTest;

// The files are made out of order, so the sorted result cannot come from the order of creation.
// The name ending in .tmp and the folder must be left out. TRVX.inc comes first because '.' sorts
// before '0'.
TEST_F(RunFiles, OnlyFinishedFilesCountInNameOrder) {
    for (const char* name : {"TRVX001.pov", "TRVX.inc", "TRVX000.pov", "TRVX002.pov.tvx42-7.tmp"}) {
        std::ofstream(dir_ / name) << "x";
    }
    std::filesystem::create_directory(dir_ / "folder");
    EXPECT_EQ(web::finishedFiles(),
              (std::vector<std::string>{"TRVX.inc", "TRVX000.pov", "TRVX001.pov"}));
}

// The words of a command line as a POSIX shell splits them: blanks part
// them, single quotes keep what they hold.
std::vector<std::string> shellWords(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : line) {
        if (quoted) {
            if (c == '\'') {
                // The closing quote ends the quoting but not the word, so text right after it
                // still belongs to the same word.
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '\'') {
            // The quote alone starts a word, so '' gives an empty word instead of vanishing.
            quoted = inWord = true;
        } else if (c == ' ') {
            // Blanks in a row, or at the start, add no empty words.
            if (inWord) {
                words.push_back(word);
            }
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no blank after it to end it.
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

SpiralParams readBack(const std::string& command) {
    const std::vector<std::string> words = shellWords(command);
    EXPECT_GE(words.size(), 2u);
    EXPECT_EQ(words[0], "torvex");
    EXPECT_EQ(words[1], "make");
    // The views point into words, which therefore has to live until the options are resolved. The
    // program's name and the command are left out.
    const std::vector<std::string_view> args(words.begin() + 2, words.end());
    cli::Arguments arguments(args);
    cli::SettingsOptions options;
    // take() removes the option's name, and takeSettingsOption gets the same arguments to take the
    // value from. An option the command line does not know fails here.
    while (!arguments.empty()) {
        const std::string_view option = arguments.take();
        std::string error;
        EXPECT_TRUE(cli::takeSettingsOption(option, arguments, options, error)) << option;
        EXPECT_EQ(error, "");
    }
    SpiralParams settings;
    EXPECT_EQ(cli::resolveSettings(options, settings), "");
    return settings;
}

TEST_F(RunFiles, TheMakeCommandNamesWhatDiffersFromAFreshStartAndReadsBack) {
    SpiralParams fresh = defaultSettings();
    // With nothing changed there is nothing to name, so the bare command comes out.
    EXPECT_EQ(web::makeCommandFor(fresh), "torvex make");

    SpiralParams changed = fresh;
    changed.sides = 500;
    changed.levels = 500;
    changed.layers = 5;
    changed.frames = 30;
    changed.sphereRadius = 0.25;
    changed.coneRadius = 3.125;
    // The middle colour alone is set, so the check below can ask that outer-color is not in the
    // command.
    setColor(changed, ColorTarget::middle, 12);
    changed.rotation = rotationY;
    changed.output = outputVivid;
    // A shell would expand the bare star to matching file names, so the name has to be quoted.
    changed.fileName = "A*B";
    const std::string command = web::makeCommandFor(changed);
    // The first 36 characters are the command and the first two options, which fixes their order;
    // later options are looked for by their text.
    EXPECT_EQ(command.substr(0, 36), "torvex make --sides 500 --levels 500");
    EXPECT_NE(command.find("--name 'A*B'"), std::string::npos) << command;
    EXPECT_EQ(command.find("outer-color"), std::string::npos) << command;
    const SpiralParams back = readBack(command);
    // Compares setting by setting as text, so a failure names the key that did not survive.
    for (const SettingKey& key : settingKeys) {
        EXPECT_EQ(settingText(back, key), settingText(changed, key)) << key.name;
    }
}

TEST(SettingWords, ReadBackIntoTheSameSettingsAndRefuseWhatIsNotASetting) {
    SpiralParams changed = defaultSettings();
    changed.sides = 999;
    changed.layers = 5;
    // Neither 0.1 nor 1/3 is exact in binary, and 1/3 has no finite decimal form, so these try the
    // writing and reading of numbers harder than 0.25 would.
    changed.sphereRadius = 0.1;
    changed.coneRadius = 1.0 / 3.0;
    setColor(changed, ColorTarget::inner, 125);
    changed.rotation = rotationZ;
    changed.fileName = "A B";
    const std::vector<std::string> words = web::settingWords(changed);
    // A key and its value for every setting, including those still at their default, unlike the
    // make command.
    ASSERT_EQ(words.size(), 2 * settingKeys.size());
    SpiralParams back = defaultSettings();
    const std::vector<std::string_view> views(words.begin(), words.end());
    ASSERT_EQ(web::applySettingWords(back, views), "");
    for (const SettingKey& key : settingKeys) {
        EXPECT_EQ(settingText(back, key), settingText(changed, key)) << key.name;
    }

    // A list that is not all taken changes nothing.
    const struct {
        std::vector<std::string_view> words;
        // The start of the message expected; for layers the words after the key are left open.
        std::string_view why;
    } wrong[] = {
        {{"sides", "9", "levels"}, "a key without a value: levels"},
        {{"sides", "9", "colour", "red"}, "no such key: colour"},
        {{"sides", "9", "layers", "0"}, "layers "},
    };
    // Each list begins with a good pair, sides 9, before the bad part. Settings applied one at a
    // time would leave 9 behind, so the check on sides shows that the list is taken whole or not
    // at all.
    for (const auto& [list, why] : wrong) {
        SpiralParams kept = defaultSettings();
        const std::string said = web::applySettingWords(kept, list);
        EXPECT_EQ(said.substr(0, why.size()), why) << said;
        EXPECT_EQ(settingText(kept, *findSettingKey("sides")),
                  settingText(defaultSettings(), *findSettingKey("sides")));
    }
}

}  // namespace
}  // namespace torvex::testing
