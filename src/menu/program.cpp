#include "menu/program.h"

#include "menu/startup.h"
#include "ui/fatal.h"

namespace torvex {

void programMain(const std::optional<SpiralParams>& settings) {
    prepareFailurePaths();
    startUp(settings);
    menuLoop();
}

}  // namespace torvex
