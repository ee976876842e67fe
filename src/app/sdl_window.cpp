/*
 * Creates the SDL window and hands its ownership to the caller.
 */
#include "app/window.h"
#include "frontends/sdl/window.h"

namespace torvex::app {

std::unique_ptr<platform::FrontEnd> makeWindow() {
    return std::make_unique<sdl::Window>();
}

}  // namespace torvex::app
