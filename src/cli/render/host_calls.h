// Short commands run on several hosts at once through ssh, each given a few
// seconds, so that a host that does not answer holds the run up no longer.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "cli/render/signals.h"

namespace torvex::cli {

struct HostCall {
    std::string shellText;  // run by /bin/sh on this machine
    std::string inputFile;  // its standard input; /dev/null when empty
};

struct HostCallResult {
    bool ran = false;       // it started, and ended by itself
    bool tooSlow = false;   // still running when its time was up, and ended then
    int waitStatus = 0;     // when it ran
    std::string output;     // its standard output
    std::string errorText;  // its standard error, or why it did not start

    bool succeeded() const;
};

// Runs every call at once, with its output in files of folder named after
// purpose, and ends those still running after limit.  A request to end the
// run (a Ctrl-C at the terminal does not reach them) lets them finish,
// since they are short and what they leave on the hosts must be known; a
// second one ends them at once.
std::vector<HostCallResult> runHostCalls(const std::vector<HostCall>& calls,
                                         const std::string& folder, std::string_view purpose,
                                         std::chrono::seconds limit, SignalWatch& signals);

// The last line of text that says something, without carriage returns.
std::string lastLine(const std::string& text);

}  // namespace torvex::cli
