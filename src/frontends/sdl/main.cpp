// The program in its window.
#include "frontends/sdl/window.h"
#include "menu/program.h"

int main() {
    // Static, so that it outlives every way out of the program: Quit and
    // fatal both end through exit.
    static sdl::Window window;
    platform::setFrontEnd(&window);
    torvex::programMain();
}
