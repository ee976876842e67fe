// The single way the program gives up.
#pragma once

#include <string_view>

namespace torvex {

// Shut-down steps fatal runs before printing its line, each installed by the
// part that owns it once there is something to undo.
struct FatalCleanup {
    void (*removeMouseHandler)() = nullptr;  // set once the mouse handler is installed
    void (*leaveGraphics)() = nullptr;       // set once graphics mode is entered
    void (*discardOutput)() = nullptr;       // set once an output file was opened
};
extern FatalCleanup fatalCleanup;

// Removes the mouse handler, leaves graphics and throws away an unfinished
// output file if needed, prints
// "\nTORVEX ERR: <message>.\n" to standard output and ends with status 1
// through the normal exit path, so open files are flushed and closed.
[[noreturn]] void fatal(std::string_view message);

// Sets up how the process meets hostile conditions, once at its start: a
// file-size limit makes a write fail and be reported through fatal rather
// than kill the program with a half-written file; with standard output's
// reader gone the program still ends as it should; and a failed
// allocation anywhere ends through fatal with "Unable to allocate memory".
void prepareFailurePaths();

}  // namespace torvex
