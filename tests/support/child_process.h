// Running a piece of the program in a child process, to see how it ends.
#pragma once

#include <functional>
#include <string>

namespace torvex::testing {

struct ChildResult {
    int status = -1;  // exit status, -1 when it did not exit normally
    std::string output;
};

// Runs body in a child process with its standard output captured; the
// child ends with status 0 when body returns.
ChildResult runInChild(const std::function<void()>& body);

}  // namespace torvex::testing
