// The programs a render runs: found on PATH and started from argument
// vectors, never through a shell, so names with blanks and signs stay one
// argument each.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvex::cli {

// The path of the executable file called name in a folder of PATH.
std::optional<std::string> findProgram(std::string_view name);

// Where a started program reads and writes.  Its standard error always goes
// to logFile; its standard output too, unless outputFd is given.
struct ProgramIo {
    std::string logFile;
    bool appendToLog = false;
    int inputFd = -1;                        // standard input; /dev/null when -1
    int outputFd = -1;                       // standard output
    std::vector<std::string> environment{};  // "NAME=value" added to ours
    // A process group of its own, which a Ctrl-C at the terminal does not
    // reach: this process decides when it ends.
    bool ownProcessGroup = false;
};

// Starts the program at path with args (args[0] is its name) and returns
// its process id, or -1 with errno set.  It starts with no signal blocked
// and SIGPIPE and SIGXFSZ at their defaults, whatever this process set.
pid_t startProgram(const std::string& path, const std::vector<std::string>& args,
                   const ProgramIo& io);

// Runs the program to its end and returns what it printed on standard
// output; nothing when it could not start or did not end with status 0.
// Its standard error is thrown away.
std::optional<std::string> programOutput(const std::string& path,
                                         const std::vector<std::string>& args);

// How a program ended, as a person reads it: "signal SIGSEGV" when signal
// is not 0 (the number where it has no name), else "exit status 1".
std::string describeEnd(int exitStatus, int signal);
// The same from a wait status.
std::string describeEnd(int waitStatus);

}  // namespace torvex::cli
