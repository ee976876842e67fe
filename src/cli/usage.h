// What "torvex --help" and "torvex --version" print.
#pragma once

#include <string>

namespace torvex::cli {

// Everything: the commands, SETTINGS and the options of each command.
std::string helpText();
// What "torvex make --help" prints: the usage line, SETTINGS and the options of make.
std::string makeHelpText();
// What "torvex colors --help" prints.
std::string colorsHelpText();
// What "torvex render --help" prints: the usage line and the options of render.
std::string renderHelpText();
std::string versionText();

}  // namespace torvex::cli
