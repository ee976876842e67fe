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
    void (*clearStatusLine)() = nullptr;     // set while a status line is on standard error
};
extern FatalCleanup fatalCleanup;

// Removes the mouse handler, leaves graphics, throws away an unfinished
// output file and clears a status line if needed, prints the report (a
// whole line, or nothing) to standard error and
// "\nTORVEX ERR: <message>.\n" to standard output and ends the program
// with status 1 (program_end.h), so open files are flushed and closed.
[[noreturn]] void fatal(std::string_view message, std::string_view report = {});

// Sets up how the process meets hostile conditions, once at its start: a
// file-size limit makes a write fail and be reported through fatal rather
// than kill the program with a half-written file; with standard output's
// reader gone the program still ends as it should; and a failed
// allocation anywhere ends through fatal with "Unable to allocate memory".
void prepareFailurePaths();

}  // namespace torvex
