// The scene texts a MAKE run has to leave, put together here from the
// writers and the geometry alone.
#pragma once

#include <map>
#include <string>

#include "menu/params.h"

namespace torvex::testing {

// The parameters a fresh start has, with the default colors.
SpiralParams defaultParams();

// File name to contents: the setup file and frames 0 to frames - 1.
std::map<std::string, std::string> expectedMakeFiles(const SpiralParams& params);

}  // namespace torvex::testing
