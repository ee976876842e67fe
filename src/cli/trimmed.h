// A line or a field of a file that people write: read without the blanks
// around it (spaces, tabs, and the carriage return of a DOS line end).
#pragma once

#include <string_view>

namespace torvex::cli {

inline std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace torvex::cli
