// A MAKE run's files as the page takes them, and the same run without a
// browser.
#pragma once

#include <string>
#include <vector>

#include "spiral/params.h"

namespace web {

// The files of the working folder that are whole, in name order: those a
// run has finished (renamed from their temporary names).
std::vector<std::string> finishedFiles();

// The command line that makes the same files without a browser: "torvex
// make" with the settings that differ from a fresh start's.
std::string makeCommandFor(const torvex::SpiralParams& params);

}  // namespace web
