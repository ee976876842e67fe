#include <cstdlib>

#include "base/program_end.h"

namespace torvex {

// The browser build has no exceptions: an end ends the page's program
// where it is called, and the page starts it afresh.
void endProgram(int status) {
    std::exit(status);
}

int runUntilEnd(const std::function<int()>& body) {
    return body();
}

}  // namespace torvex
