// The version of torvex, as the build sets it (the project's version in
// CMakeLists.txt): what --version, the man page and the package say.
#pragma once

#include <string_view>

namespace torvex::cli {

extern const std::string_view torvexVersion;

}  // namespace torvex::cli
