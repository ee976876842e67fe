/*
 * Turns the words after "torvex render" into RenderOptions, or into one line that says what is
 * wrong. parseRenderOptions takes the words in turn and tries each as a flag, then as an option
 * with a value, then as an unknown option, and last as the NAME. Values go through
 * takeValueOption, which checks them before it stores them. The first error ends the parsing, and
 * what was stored before it stays in options, so the options count only when the returned text is
 * empty.
 */
#include "cli/render_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>

#include "cli/arguments.h"

namespace torvex::cli {

namespace {

constexpr std::array<std::pair<std::string_view, Quality>, 3> qualityWords = {{
    {"draft", Quality::draft},
    {"normal", Quality::normal},
    {"high", Quality::high},
}};

// The whole text must be the number: "12x" stops before the end and is refused, as are an empty
// text, a leading blank or plus sign, and a number too large for int. Both bounds are allowed
// values.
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
    // For "640x480" the cross is at 3, which leaves "640" and "480". In "640x480x2" the second
    // part is "480x2", which wholeNumber refuses.
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) {
        return false;
    }
    const auto width = wholeNumber(text.substr(0, cross), smallestSide, largestSide);
    const auto height = wholeNumber(text.substr(cross + 1), smallestSide, largestSide);
    if (!width || !height) {
        return false;
    }
    // Stored only once both sides are known to be good, so a bad size never changes just one of
    // them.
    options.width = *width;
    options.height = *height;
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
    if (name == "--jobs" || name == "--fps") {
        const int most = name == "--jobs" ? mostJobs : mostFps;
        // The least value is 1, so "--jobs 0" is an error; parallelCommand passes a job count on
        // only when it is above 0.
        const auto number = wholeNumber(value, 1, most);
        if (!number) {
            return badValue(option, value, "a whole number from 1 to " + std::to_string(most));
        }
        (name == "--jobs" ? options.jobs : options.fps) = *number;
        return {};
    }
    // Only --dir and --hosts get this far. A name added to takesValue needs its own branch above,
    // or its value ends up in options.hosts.
    if (value.empty()) {
        return missingValue(option);
    }
    (name == "--dir" ? options.dir : options.hosts) = value;
    return {};
}

// Must agree with the branches of takeValueOption; an option that is missing here is reported as
// unknown.
bool takesValue(std::string_view name) {
    constexpr std::array<std::string_view, 6> names = {"--size", "--quality", "--jobs",
                                                       "--fps",  "--dir",     "--hosts"};
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A flag without a value; false when option is none.
bool takeFlag(std::string_view option, RenderOptions& options) {
    // The whole word is compared, so "--gif=1" is no flag and ends as an unknown option.
    if (option == "--gif") {
        options.gif = true;
    } else if (option == "--mp4") {
        options.mp4 = true;
    } else if (option == "--keep-going") {
        options.keepGoing = true;
    } else if (option == "--help" || option == "-h") {
        options.help = true;
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::string parseRenderOptions(std::span<const std::string_view> list, RenderOptions& options) {
    Arguments args(list);
    bool named = false;
    while (!args.empty()) {
        const std::string_view option = args.take();
        const std::string_view name = Arguments::optionName(option);
        if (takeFlag(option, options)) {
            continue;
        }
        if (takesValue(name)) {
            // No value at all is caught here; an empty one reaches takeValueOption, where each
            // option refuses it.
            const std::optional<std::string_view> value = args.valueOf(option);
            if (!value) {
                return missingValue(option);
            }
            if (std::string error = takeValueOption(option, *value, options); !error.empty()) {
                return error;
            }
        } else if (option.starts_with("-")) {
            return std::string(option) +
                   ": unknown option of \"torvex render\" (see \"torvex render --help\")";
        } else if (named) {
            // A second NAME is an error rather than a replacement for the first.
            return std::string(option) + ": \"torvex render\" takes one NAME, " + options.name +
                   " was given first";
        } else {
            options.name = option;
            named = true;
        }
    }
    // Asking for help lifts the need for a NAME, but not the errors above: "--help" with an
    // unknown option still returns that error.
    if (!named && !options.help) {
        return "\"torvex render\" needs the NAME of the scene files (see \"torvex render --help\")";
    }
    return {};
}

}  // namespace torvex::cli
