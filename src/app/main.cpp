// The torvex command: the menu in its window, or a command without one.
#include "app/window.h"
#include "cli/command_line.h"

int main(int argc, char** argv) {
    // Static, so that it outlives every way out of the program, an end
    // called outside the program's own run too.
    static const auto window = torvex::app::makeWindow();
    return torvex::cli::runCommandLine(argc, argv, *window);
}
