// The window the menu runs in: the SDL window, or, in a build without it,
// a display that says so.
#pragma once

#include <memory>

#include "platform/front_end.h"

namespace torvex::app {

std::unique_ptr<platform::FrontEnd> makeWindow();

}  // namespace torvex::app
