// Whether the files of a MAKE run fit into the free space of the current
// folder, found before anything is written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "spiral/params.h"

namespace torvex {

struct SpaceShortage {
    std::uint64_t needed = 0;  // at most, at the fullest moment of the run; 2^64 - 1 or more
    std::uint64_t free = 0;    // as df shows it: what an ordinary user may fill
};

// For a run of params in the current folder.  The files the run
// replaces count: each is replaced only once its successor is whole, so
// its space comes back then.  Nothing when the files fit, or when the
// folder's free space cannot be found out (the writes then tell).
std::optional<SpaceShortage> spaceShortage(const SpiralParams& params);

// "the files need up to 312 GB but <folder> has 20.1 GB free"
std::string shortageText(const SpaceShortage& shortage, std::string_view folder);

}  // namespace torvex
