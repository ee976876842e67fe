#include "menu/program.h"

#include <csignal>

#include "menu/startup.h"

namespace torvex {

void programMain(const std::optional<SpiralParams>& settings) {
    // Under a file-size limit a write must fail and be reported through
    // fatal, not kill the program with a half-written file.
    std::signal(SIGXFSZ, SIG_IGN);
    startUp(settings);
    menuLoop();
}

}  // namespace torvex
