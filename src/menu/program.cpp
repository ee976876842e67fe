/*
 * Sets up the failure paths first, then runs start-up and the menu loop inside runUntilEnd.
 */
#include "menu/program.h"

#include "base/fatal.h"
#include "base/program_end.h"
#include "menu/startup.h"

namespace torvex {

int programMain(const std::optional<SpiralParams>& settings) {
    prepareFailurePaths();
    return runUntilEnd([&settings] {
        startUp(settings);
        menuLoop();
        return 0;
    });
}

}  // namespace torvex
