#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "cli/make_options.h"
#include "cli/option_table.h"
#include "cli/render/options.h"
#include "cli/settings_options.h"
#include "spiral/params.h"
#include "spiral/setting_texts.h"

namespace torvex::cli {
namespace {

// The "from A to B" (or "A to B") a description names, if any.
bool rangeIn(std::string_view text, long& least, long& most) {
    const std::size_t to = text.find(" to ");
    if (to == std::string_view::npos) {
        return false;
    }
    std::size_t start = to;
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') {
        --start;
    }
    const auto first = std::from_chars(text.data() + start, text.data() + to, least);
    const std::string_view rest = text.substr(to + 4);
    const auto second = std::from_chars(rest.data(), rest.data() + rest.size(), most);
    return first.ec == std::errc{} && second.ec == std::errc{};
}

std::string renderWith(const std::string& option, long value) {
    RenderOptions options;
    const std::string argument = option + "=" + std::to_string(value);
    const std::vector<std::string_view> args = {"NAME", argument};
    return parseRenderOptions(args, options);
}

std::string makeWith(const std::string& option, long value) {
    MakeOptions options;
    const std::string argument = option + "=" + std::to_string(value);
    const std::vector<std::string_view> args = {argument};
    std::string error = parseMakeOptions(args, options);
    SpiralParams settings;
    return error.empty() ? resolveSettings(options.settings, settings) : error;
}

// The help and the parser read the same table; the ranges written in the
// help texts are the ranges the options take, to the end values.
TEST(OptionTables, EveryRangeTheHelpNamesIsTheRangeTaken) {
    struct Command {
        std::vector<OptionInfo> options;
        std::string (*take)(const std::string&, long);
    };
    const Command commands[] = {{renderOptionInfos(), renderWith},
                                {settingsOptionInfos(), makeWith}};
    int ranges = 0;
    for (const Command& command : commands) {
        for (const OptionInfo& option : command.options) {
            long least = 0;
            long most = 0;
            if (option.kind != ValueKind::number || !rangeIn(option.description, least, most) ||
                option.valueName == "R") {
                continue;
            }
            SCOPED_TRACE(option.name);
            ++ranges;
            EXPECT_EQ(command.take(option.name, least), "");
            EXPECT_EQ(command.take(option.name, most), "");
            EXPECT_NE(command.take(option.name, least - 1).find("must be"), std::string::npos);
            EXPECT_NE(command.take(option.name, most + 1).find("must be"), std::string::npos);
        }
    }
    EXPECT_GE(ranges, 7);  // sides, levels, layers, frames, --frame-timeout, --jobs, --fps
}

// Each option of a table is taken under its own name only; a flag takes no
// value, and an option that takes one says so when it is missing.
TEST(OptionTables, FlagsTakeNoValueAndValuesAreNeeded) {
    RenderOptions options;
    const auto parse = [&](std::vector<std::string_view> args) {
        options = RenderOptions{};
        return parseRenderOptions(args, options);
    };
    EXPECT_EQ(parse({"N", "--fit", "--force", "--gif", "--mp4", "--keep-going"}), "");
    EXPECT_TRUE(options.fit && options.force && options.gif && options.mp4 && options.keepGoing);
    EXPECT_EQ(parse({"N", "--fit=yes"}),
              "--fit=yes: unknown option of \"torvex render\" (see \"torvex render --help\")");
    EXPECT_EQ(parse({"N", "--jobs"}), "--jobs: needs a value");
    EXPECT_EQ(parse({"N", "--quality", "best"}), "--quality best: must be draft, normal or high");
    EXPECT_EQ(parse({"N", "--size=320x240", "--dir", "out"}), "");
    EXPECT_EQ(options.width, 320);
    EXPECT_EQ(options.dir, "out");
}

// The words completion offers for a setting are words it takes, each
// written back as itself (so no two stand for one value).
TEST(OptionTables, CompletionOffersTheWordsASettingTakes) {
    int wordSettings = 0;
    for (const OptionInfo& info : settingsOptionInfos()) {
        if (info.kind != ValueKind::word) {
            continue;
        }
        ++wordSettings;
        const SettingKey& key = *findSettingKey(std::string_view(info.name).substr(2));
        std::string_view words = info.choices;
        int offered = 0;
        while (!words.empty()) {
            const std::string_view word = words.substr(0, words.find(' '));
            words.remove_prefix(std::min(words.size(), word.size() + 1));
            SpiralParams settings = defaultSettings();
            EXPECT_EQ(applySetting(settings, key, word), "") << info.name << " " << word;
            EXPECT_EQ(settingText(settings, key), word) << info.name;
            ++offered;
        }
        EXPECT_GE(offered, 3) << info.name;
    }
    EXPECT_EQ(wordSettings, 2);  // --rotation and --format
}

// A head shorter than the column is followed by the text on its line; one
// that reaches the column stands alone; the text wraps before the 80th
// column, two blanks after a sentence kept, each line indented.
TEST(OptionTables, HelpEntriesInTwoColumns) {
    struct Case {
        std::string head;
        std::string text;
        std::string entry;
    };
    const std::string words(40, 'w');
    const Case cases[] = {
        {"  --x N", "the x", "  --x N   the x\n"},
        {"  --longer V", "it", "  --longer V\n          it\n"},
        {"  --w", words + " " + words + ".  Next",
         "  --w     " + words + "\n          " + words + ".  Next\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(columnEntry(c.head, c.text, 10), c.entry) << c.head;
    }
}

}  // namespace
}  // namespace torvex::cli
