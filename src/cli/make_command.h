// torvex make [SETTINGS] [--dir DIR] [--quiet] [--save-settings FILE]: the
// MAKE of the menu without a window, writing the same files.
#pragma once

#include <span>
#include <string_view>

namespace torvex::cli {

// Returns the exit status: 0 when every file was written, 2 for a command
// line it refuses, 128 + the signal when it was interrupted.  A failed
// write ends the program through the fatal path, with status 1.
int makeCommand(std::span<const std::string_view> args);

}  // namespace torvex::cli
