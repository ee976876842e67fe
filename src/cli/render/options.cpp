#include "cli/render/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>

#include "cli/arguments.h"
#include "spiral/params.h"

namespace torvex::cli {

namespace {

constexpr std::array<std::pair<std::string_view, Quality>, 3> qualityWords = {{
    {"draft", Quality::draft},
    {"normal", Quality::normal},
    {"high", Quality::high},
}};

std::optional<int> wholeNumber(std::string_view text, int least, int most) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

std::string badValue(std::string_view option, std::string_view value, std::string_view allowed) {
    return std::string(Arguments::optionName(option)) + " " + std::string(value) + ": must be " +
           std::string(allowed);
}

std::string sideRange() {
    return std::to_string(smallestSide) + " to " + std::to_string(largestSide);
}

// "640x480": both sides in range.
bool readSize(std::string_view text, RenderOptions& options) {
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) {
        return false;
    }
    const auto width = wholeNumber(text.substr(0, cross), smallestSide, largestSide);
    const auto height = wholeNumber(text.substr(cross + 1), smallestSide, largestSide);
    if (!width || !height) {
        return false;
    }
    options.width = *width;
    options.height = *height;
    return true;
}

// "3", "10-19" or a list of them: "0,5,10-19".
bool readFrameList(std::string_view text, RenderOptions& options) {
    std::vector<FrameRange> ranges;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const std::size_t dash = item.find('-');
        const auto first = wholeNumber(item.substr(0, dash), 0, largestCount);
        const auto last = dash == std::string_view::npos
                              ? first
                              : wholeNumber(item.substr(dash + 1), 0, largestCount);
        if (!first || !last || *last < *first) {
            return false;
        }
        ranges.push_back({*first, *last});
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    options.frames = std::move(ranges);
    return true;
}

// An option with a value; returns the empty text or what is wrong.
std::string takeValueOption(std::string_view option, std::string_view value,
                            RenderOptions& options) {
    const std::string_view name = Arguments::optionName(option);
    if (name == "--size") {
        return readSize(value, options)
                   ? std::string()
                   : badValue(option, value, "WIDTHxHEIGHT, each " + sideRange());
    }
    if (name == "--quality") {
        for (const auto& [word, quality] : qualityWords) {
            if (value == word) {
                options.quality = quality;
                return {};
            }
        }
        return badValue(option, value, "draft, normal or high");
    }
    if (name == "--frames") {
        return readFrameList(value, options)
                   ? std::string()
                   : badValue(option, value,
                              "a frame number, a range such as 0-9 or a list such as 0,5,10-19");
    }
    if (name == "--frame-timeout") {
        const auto seconds = wholeNumber(value, 1, longestFrameTimeout);
        if (!seconds) {
            return badValue(
                option, value,
                "a whole number of seconds from 1 to " + std::to_string(longestFrameTimeout));
        }
        options.frameTimeout = *seconds;
        return {};
    }
    if (name == "--jobs" || name == "--fps") {
        const int most = name == "--jobs" ? mostJobs : mostFps;
        const auto number = wholeNumber(value, 1, most);
        if (!number) {
            return badValue(option, value, "a whole number from 1 to " + std::to_string(most));
        }
        (name == "--jobs" ? options.jobs : options.fps) = *number;
        return {};
    }
    if (value.empty()) {
        return missingValue(option);
    }
    (name == "--dir" ? options.dir : options.hosts) = value;
    return {};
}

bool takesValue(std::string_view name) {
    constexpr std::array<std::string_view, 8> names = {"--size",   "--quality",      "--jobs",
                                                       "--fps",    "--dir",          "--hosts",
                                                       "--frames", "--frame-timeout"};
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A flag without a value; false when option is none.
bool takeFlag(std::string_view option, RenderOptions& options) {
    if (option == "--gif") {
        options.gif = true;
    } else if (option == "--mp4") {
        options.mp4 = true;
    } else if (option == "--keep-going") {
        options.keepGoing = true;
    } else if (option == "--force") {
        options.force = true;
    } else if (option == "--fit") {
        options.fit = true;
    } else if (option == "--help" || option == "-h") {
        options.help = true;
    } else {
        return false;
    }
    return true;
}

// The one positional argument.
std::string takeName(std::string_view argument, RenderOptions& options, bool& named) {
    if (named) {
        return std::string(argument) + ": \"torvex render\" takes one NAME, " + options.name +
               " was given first";
    }
    options.name = argument;
    named = true;
    return {};
}

// An option, with its value when it takes one.
std::string takeOption(std::string_view option, Arguments& args, RenderOptions& options) {
    if (takeFlag(option, options)) {
        return {};
    }
    if (!takesValue(Arguments::optionName(option))) {
        return std::string(option) +
               ": unknown option of \"torvex render\" (see \"torvex render --help\")";
    }
    const std::optional<std::string_view> value = args.valueOf(option);
    if (!value) {
        return missingValue(option);
    }
    return takeValueOption(option, *value, options);
}

}  // namespace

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
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument.starts_with("-")) {
            error = takeOption(argument, args, options);
        } else {
            error = takeName(argument, options, named);
        }
        if (!error.empty()) {
            return error;
        }
    }
    if (!named && !options.help) {
        return "\"torvex render\" needs the NAME of the scene files (see \"torvex render --help\")";
    }
    return {};
}

}  // namespace torvex::cli
