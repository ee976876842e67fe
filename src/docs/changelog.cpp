/*
 * Reads the entry at the top of a Debian changelog and turns it into a version and an ISO date.
 * latestRelease takes the version from the first line and the date from the first trailer line,
 * whose date text isoDate converts. When a part is missing the result is nullopt, so a Release
 * comes back only with both fields read.
 */
#include "docs/changelog.h"

#include <array>
#include <cstdio>

namespace torvex::docs {

namespace {

constexpr std::array<std::string_view, 12> monthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string_view firstLine(std::string_view text) {
    return text.substr(0, text.find('\n'));
}

// "Fri, 25 Dec 2026 ..." as "2026-12-25".
std::optional<std::string> isoDate(std::string_view date) {
    int day = 0;
    char month[4] = {};
    int year = 0;
    // sscanf needs a terminated string, which a string_view does not promise, hence the copy. The
    // skipped weekday is not counted, so a full match gives 3.
    if (std::sscanf(std::string(date).c_str(), "%*3s, %d %3s %d", &day, month, &year) != 3) {
        return std::nullopt;
    }
    const auto twoDigits = [](std::size_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    for (std::size_t m = 0; m < monthNames.size(); ++m) {
        if (monthNames[m] == month && day >= 1 && day <= 31) {
            return std::to_string(year) + "-" + twoDigits(m + 1) + "-" +
                   twoDigits(static_cast<std::size_t>(day));
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Release> latestRelease(std::string_view changelog) {
    const std::string_view heading = firstLine(changelog);
    const std::size_t open = heading.find(" (");
    const std::size_t close = heading.find(')');
    // For "torvex (1.0)" open is 6 and close 11, so the version is the 3 characters from 8. Empty
    // brackets put close at open + 2 and are refused.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open + 3) {
        return std::nullopt;
    }
    const std::size_t trailer = changelog.find("\n -- ");
    if (trailer == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view signature = firstLine(changelog.substr(trailer + 5));
    const std::size_t dateStart = signature.find(">  ");
    if (dateStart == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<std::string> date = isoDate(signature.substr(dateStart + 3));
    if (!date) {
        return std::nullopt;
    }
    return Release{std::string(heading.substr(open + 2, close - open - 2)), *date};
}

}  // namespace torvex::docs
