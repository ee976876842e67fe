// A settings file: one "key = value" a line, with the keys of the command
// line's SETTINGS options without their dashes; blank lines and everything
// from a "#" on are ignored.
#pragma once

#include <string>

#include "spiral/params.h"

namespace torvex::cli {

// Applies the file's values to settings in the order they stand.  Returns
// the empty text, or one line naming the file (and the line) and what is
// wrong; settings may then hold some of the file's values.
std::string readSettingsFile(const std::string& path, SpiralParams& settings);

// Writes every setting, so that reading the file back gives the same
// settings.  Written under a temporary name and renamed when complete.
// Returns the empty text, or why it could not be written.
std::string writeSettingsFile(const std::string& path, const SpiralParams& settings);

}  // namespace torvex::cli
