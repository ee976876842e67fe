// The release the package's changelog names last: its version and date,
// which the man page is dated by.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torvex::docs {

struct Release {
    std::string version;  // "1.0"
    std::string date;     // "2026-12-25"
};

// The first entry of a Debian changelog: "torvex (1.0) unstable; ..." and
// its trailer line " -- Maintainer <address>  Fri, 25 Dec 2026 12:00:00
// +0000".  Nothing when that entry cannot be read.
std::optional<Release> latestRelease(std::string_view changelog);

}  // namespace torvex::docs
