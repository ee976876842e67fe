// What "torvex --help" and "torvex --version" print.
#pragma once

#include <string>

namespace torvex::cli {

std::string helpText();
std::string versionText();

}  // namespace torvex::cli
