// What "torvex --help" and "torvex --version" print.
#pragma once

#include <string>

namespace torvex::cli {

std::string helpText();
// What "torvex render --help" prints: the usage line and the options of render.
std::string renderHelpText();
std::string versionText();

}  // namespace torvex::cli
