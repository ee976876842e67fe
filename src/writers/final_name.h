// What may stand under the name of a file the program writes under a
// temporary name and then renames into place: nothing, or a regular file
// (itself, or behind a symbolic link), which the rename replaces.
// Anything else is left as it is: the rename would put a regular file in
// place of a device, a FIFO or a socket, or of a symbolic link to one or
// to nothing (as /dev/stdout is while standard output is closed), and a
// folder cannot be replaced at all.
#pragma once

#include <string>

namespace torvex {

// The empty text when the name may be written; else what stands there,
// for a line that names the file: "a FIFO", "a folder", "a symbolic link
// to nothing".
std::string finalNameProblem(const std::string& name);

}  // namespace torvex
