// The bash completion of torvex: made from the command and option tables,
// so it offers every command and option --help lists, each option's
// values where the table names them, and render's NAME from the scene
// files in the folder.
#pragma once

#include <string>

namespace torvex::docs {

// The completion script, for bash-completion's completions folder.
std::string bashCompletion();

}  // namespace torvex::docs
