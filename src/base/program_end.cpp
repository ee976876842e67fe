#include "base/program_end.h"

#include <cstdlib>

namespace torvex {

namespace {

struct ProgramEnd {
    int status;
};

// The runUntilEnd calls under way: an end with none to go back to ends the
// process.
int waitingEntries = 0;

}  // namespace

void endProgram(int status) {
    if (waitingEntries == 0) {
        std::exit(status);
    }
    throw ProgramEnd{status};
}

int runUntilEnd(const std::function<int()>& body) {
    ++waitingEntries;
    try {
        const int status = body();
        --waitingEntries;
        return status;
    } catch (const ProgramEnd& end) {
        --waitingEntries;
        return end.status;
    } catch (...) {
        --waitingEntries;
        throw;
    }
}

}  // namespace torvex
