#include "menu/program.h"

#include "menu/startup.h"

namespace torvex {

void programMain() {
    startUp();
    menuLoop();
}

}  // namespace torvex
