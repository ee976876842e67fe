/*
 * Splits options from their values and prints the line that refuses a command.
 */
#include "cli/arguments.h"

#include <cstdio>

#include "base/report_text.h"

namespace torvex::cli {

int refuse(std::string_view message) {
    std::fprintf(stderr, "torvex: %s\n", shownText(message).c_str());
    return usageStatus;
}

std::optional<std::string_view> Arguments::valueOf(std::string_view option) {
    // A value after '=' leaves the next argument untaken; "--name=" gives an empty value, not a
    // missing one.
    if (const std::size_t equals = option.find('='); equals != std::string_view::npos) {
        return option.substr(equals + 1);
    }
    if (empty()) {
        return std::nullopt;
    }
    return take();
}

std::string_view Arguments::optionName(std::string_view option) {
    // Without '=' find returns npos, and substr keeps the whole text.
    return option.substr(0, option.find('='));
}

std::string missingValue(std::string_view option) {
    return std::string(Arguments::optionName(option)) + ": needs a value";
}

}  // namespace torvex::cli
