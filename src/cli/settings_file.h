// A settings file: one "key = value" a line, with the keys of the command
// line's SETTINGS options without their dashes; blank lines and everything
// from a "#" on are ignored.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "spiral/params.h"

namespace torvex::cli {

// The name that reads the settings from standard input.
constexpr std::string_view standardInputName = "-";

// A settings file is small text: a longer line or a larger file is
// refused, and so is anything but a regular file (or standard input).
constexpr std::size_t settingsLineLimit = 4096;
constexpr std::size_t settingsFileLimit = std::size_t{1} << 20;

// Applies the file's values to settings in the order they stand; a
// byte-order mark at its start is passed over.  Returns the empty text,
// or one line naming the file (and the line) and what is wrong; settings
// may then hold some of the file's values.
std::string readSettingsFile(const std::string& path, SpiralParams& settings);

// Writes every setting, so that reading the file back gives the same
// settings.  Written under a temporary name and renamed when complete,
// over nothing or a regular file only (writers/final_name.h); a name that
// leads to standard output or error (/dev/stdout) is written through.
// Returns the empty text, or why it could not be written.
std::string writeSettingsFile(const std::string& path, const SpiralParams& settings);

}  // namespace torvex::cli
