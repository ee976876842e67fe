#pragma once

#include <optional>

#include "spiral/params.h"

namespace torvex {

// The program: start-up, then the menu loop, from the default parameters or
// from the settings given, until Quit (status 0) or fatal (status 1) ends
// it; returns that status.
int programMain(const std::optional<SpiralParams>& settings = std::nullopt);

}  // namespace torvex
