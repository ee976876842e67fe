// torvex [SETTINGS]: the menu in its window, starting from SETTINGS.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/front_end.h"
#include "spiral/params.h"

namespace torvex::cli {

// Returns 2 for SETTINGS it refuses; otherwise the menu ends the program.
int menuCommand(std::span<const std::string_view> args, platform::FrontEnd& window);

// The settings the menu starts from; the empty text, or what is wrong.
std::string menuSettings(std::span<const std::string_view> args, SpiralParams& settings);

}  // namespace torvex::cli
