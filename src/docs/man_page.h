// torvex.1, the man page: made from the command and option tables that
// --help is made from, so the two never disagree, with the prose only a
// man page has (the description, the examples).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "docs/changelog.h"

namespace torvex::docs {

// An example of the man page: what it does, then its command lines (one a
// line, as a user types them).
struct Example {
    std::string_view what;
    std::string_view commands;
};

std::span<const Example> manPageExamples();

// The settings file the man page shows.
extern const std::string_view settingsFileExample;

// The page in roff with the man macros, dated by the release.
std::string manPage(const Release& release);

}  // namespace torvex::docs
