// The torvex command: the menu in its window, or a command without one.
#include "cli/command_line.h"
#include "frontends/sdl/window.h"

int main(int argc, char** argv) {
    // Static, so that it outlives every way out of the program: Quit and
    // fatal both end through exit.
    static sdl::Window window;
    return torvex::cli::runCommandLine(argc, argv, window);
}
