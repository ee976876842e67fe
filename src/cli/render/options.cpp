/*
 * Turns the arguments of "torvex render" into RenderOptions. parseRenderOptions goes through them
 * once, left to right: one that starts with "-" goes through takeRenderOption to the setters in
 * renderOptionTable, another is taken as the NAME. Setters write straight into the options and
 * return false for a value they refuse. Errors travel back as text, an empty one meaning success,
 * and the first ends the parse with what earlier arguments set still in place. renderOptionInfos
 * describes the options from the same table.
 */
#include "cli/render/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>

#include "cli/arguments.h"
#include "cli/option_table.h"
#include "spiral/params.h"

namespace torvex::cli {

namespace {

// Read both ways: takeQuality goes from word to Quality, qualityName back. A Quality without a row
// here has an empty name, and the --quality row below spells the same words again, so the two must
// agree.
constexpr std::array<std::pair<std::string_view, Quality>, 3> qualityWords = {{
    {"draft", Quality::draft},
    {"normal", Quality::normal},
    {"high", Quality::high},
}};

// "640x480": both sides in range.
bool readSize(std::string_view text, RenderOptions& options) {
    // Splits at the first "x"; in "640x480x2" the height is then "480x2", which wholeNumber
    // refuses.
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) {
        return false;
    }
    const auto width = wholeNumber(text.substr(0, cross), smallestSide, largestSide);
    const auto height = wholeNumber(text.substr(cross + 1), smallestSide, largestSide);
    if (!width || !height) {
        return false;
    }
    // Stored only once both sides have passed, so a refused size changes neither.
    options.width = *width;
    options.height = *height;
    return true;
}

// "3", "10-19" or a list of them: "0,5,10-19".
bool readFrameList(std::string_view text, RenderOptions& options) {
    std::vector<FrameRange> ranges;
    while (true) {
        // Without a comma left, find gives npos and substr takes all the rest: the last item.
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const std::size_t dash = item.find('-');
        const auto first = wholeNumber(item.substr(0, dash), 0, largestCount);
        const auto last = dash == std::string_view::npos
                              ? first
                              : wholeNumber(item.substr(dash + 1), 0, largestCount);
        // An empty text is no number, so "0,,5", "0," and "-5" are all refused here, as is a range
        // that runs backwards, such as "19-10".
        if (!first || !last || *last < *first) {
            return false;
        }
        // Ranges stay in the order given, and overlapping ones are not merged: "0,5,10-19" becomes
        // {0, 0}, {5, 5}, {10, 19}.
        ranges.push_back({*first, *last});
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    // Reached only when every item was good; the list replaces what was there rather than adding
    // to it.
    options.frames = std::move(ranges);
    return true;
}

// The word must match exactly: "High" is refused.
bool takeQuality(RenderOptions& options, std::string_view value) {
    for (const auto& [word, quality] : qualityWords) {
        if (value == word) {
            options.quality = quality;
            return true;
        }
    }
    return false;
}

// The field keeps its earlier value when the number is refused.
bool takeNumber(int& field, std::string_view value, int least, int most) {
    const auto number = wholeNumber(value, least, most);
    if (number) {
        field = *number;
    }
    return number.has_value();
}

// Returns true so that a flag's setter can pass it on as its own result: setting a flag cannot
// fail.
bool setFlag(bool& flag) {
    flag = true;
    return true;
}

using RenderOption = Option<RenderOptions>;

// The last entry of each row is its setter. The ranges in the help texts, such as "1 to 1024", are
// written out apart from the constants the setters check, so a change to one needs the other. A
// new row also needs the array's size raised.
constexpr std::array<RenderOption, 15> renderOptionTable = {{
    {"--size", "WxH", ValueKind::size, "", "the pictures' size", "WIDTHxHEIGHT, each 8 to 8192",
     "640x480, the 4:3 of the scenes' camera; another shape widens or narrows the camera's "
     "view to match",
     [](RenderOptions& o, std::string_view v) { return readSize(v, o); }},
    {"--quality", "Q", ValueKind::word, "draft normal high", "antialiasing, none to finest",
     "draft, normal or high", "normal", takeQuality},
    {"--fit", "", ValueKind::none, "",
     "one camera for the whole animation, moved along the scene camera's line of sight to "
     "where every frame's whole spiral fills the picture with a small margin",
     "", "", [](RenderOptions& o, std::string_view) { return setFlag(o.fit); }},
    {"--frames", "LIST", ValueKind::frames, "", "render only these frames",
     "a frame number, a range such as 0-9 or a list such as 0,5,10-19", "every frame",
     [](RenderOptions& o, std::string_view v) { return readFrameList(v, o); }},
    {"--force", "", ValueKind::none, "", "render the frames again, current or not", "", "",
     [](RenderOptions& o, std::string_view) { return setFlag(o.force); }},
    {"--frame-timeout", "S", ValueKind::number, "",
     "a frame still rendering after S seconds is stopped and fails",
     "a whole number of seconds from 1 to 604800", "none",
     [](RenderOptions& o, std::string_view v) {
         // The least is 1 because a frameTimeout of 0 means no limit to the run.
         return takeNumber(o.frameTimeout, v, 1, longestFrameTimeout);
     }},
    {"--jobs", "N", ValueKind::number, "",
     "ray tracers at once, each with one frame and one thread", "a whole number from 1 to 1024",
     "as many, with as many threads and frames each, as keep the cores busy; with --hosts, on "
     "each host, its slots in FILE or its cores",
     [](RenderOptions& o, std::string_view v) { return takeNumber(o.jobs, v, 1, mostJobs); }},
    {"--fps", "N", ValueKind::number, "", "frames a second", "a whole number from 1 to 60", "24",
     [](RenderOptions& o, std::string_view v) { return takeNumber(o.fps, v, 1, mostFps); }},
    {"--gif", "", ValueKind::none, "",
     "make NAME.gif, looping forever (made when neither --gif nor --mp4 is given)", "", "",
     [](RenderOptions& o, std::string_view) { return setFlag(o.gif); }},
    {"--mp4", "", ValueKind::none, "", "make NAME.mp4 (H.264), for the web", "", "",
     [](RenderOptions& o, std::string_view) { return setFlag(o.mp4); }},
    {"--dir", "DIR", ValueKind::folder, "", "the folder of the scene files", "", "the current one",
     [](RenderOptions& o, std::string_view v) {
         // Stored as given; whether the folder exists is not looked at here.
         o.dir = v;
         return true;
     }},
    {"--hosts", "FILE", ValueKind::file, "",
     "render on the machines FILE names, one GNU parallel sshlogin a line (such as "
     "8/user@host); each needs povray and rsync, and what concerns them is kept in "
     "NAME.hosts.log",
     "", "",
     [](RenderOptions& o, std::string_view v) {
         o.hosts = v;
         return true;
     }},
    {"--keep-going", "", ValueKind::none, "", "go on with the other frames when one fails", "", "",
     [](RenderOptions& o, std::string_view) { return setFlag(o.keepGoing); }},
    {"--help", "", ValueKind::none, "", "this help", "", "",
     [](RenderOptions& o, std::string_view) { return setFlag(o.help); }},
    {"-h", "", ValueKind::none, "", "this help", "", "",
     [](RenderOptions& o, std::string_view) { return setFlag(o.help); }},
}};

// The one positional argument.
std::string takeName(std::string_view argument, RenderOptions& options, bool& named) {
    // The flag, not an empty options.name, tells that a NAME was given, so an empty argument
    // counts as one too.
    if (named) {
        return std::string(argument) + ": \"torvex render\" takes one NAME, " + options.name +
               " was given first";
    }
    options.name = argument;
    named = true;
    return {};
}

// An option, with its value when it takes one.
std::string takeRenderOption(std::string_view option, Arguments& args, RenderOptions& options) {
    std::string error;
    // A false result means the option is not in the table; a known option's trouble, such as a bad
    // value, comes back in error. args is passed along so that a value can be taken from the
    // arguments that follow.
    if (!takeOption(std::span<const RenderOption>(renderOptionTable), option, args, options,
                    error)) {
        return unknownOption(option, "render");
    }
    return error;
}

}  // namespace

std::vector<OptionInfo> renderOptionInfos() {
    std::vector<OptionInfo> infos = infosOf(std::span<const RenderOption>(renderOptionTable));
    // Added by hand, as parseRenderOptions handles "--" itself and the table has no row for it.
    infos.push_back(
        {"--", "", ValueKind::none, "", "the end of the options, for a NAME that starts with -"});
    return infos;
}

std::optional<int> wholeNumber(std::string_view text, int least, int most) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars skips no blanks, takes no "+" and stops at the first character that does not fit,
    // so the test of end refuses "12a". A number too large for int sets error, and "-5" is read
    // whole and then held against least.
    if (error != std::errc{} || end != text.data() + text.size() || value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

// The view is of a string literal in the table, so it stays valid after the call.
std::string_view qualityName(Quality quality) {
    for (const auto& [word, named] : qualityWords) {
        if (named == quality) {
            return word;
        }
    }
    return {};
}

std::string parseRenderOptions(std::span<const std::string_view> list, RenderOptions& options) {
    Arguments args(list);
    bool named = false;
    bool optionsEnded = false;  // by "--", for a NAME that starts with "-"
    while (!args.empty()) {
        const std::string_view argument = args.take();
        std::string error;
        // Only the first "--" ends the options; a second one falls through to takeName as a NAME.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument.starts_with("-")) {
            error = takeRenderOption(argument, args, options);
        } else {
            error = takeName(argument, options, named);
        }
        if (!error.empty()) {
            return error;
        }
    }
    // Checked after the last argument, so --help may stand anywhere and needs no NAME; a bad
    // argument is still reported first, even beside --help.
    if (!named && !options.help) {
        return "\"torvex render\" needs the NAME of the scene files (see \"torvex render --help\")";
    }
    return {};
}

}  // namespace torvex::cli
