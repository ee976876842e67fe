#include "menu/program.h"

#include "base/fatal.h"
#include "menu/startup.h"

namespace torvex {

void programMain(const std::optional<SpiralParams>& settings) {
    prepareFailurePaths();
    startUp(settings);
    menuLoop();
}

}  // namespace torvex
