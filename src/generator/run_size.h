// The sizes of the files a MAKE run writes, known before it starts: each
// bounded from above, without formatting the run's text.
//
// The lines of every frame are known from the settings; only the numbers
// in them vary.  The scene coordinates of a level's corners lie within
// the scale times that level's radius, which shrinks by the frame's
// factor from level to level, so each level's numbers have a known most
// digits.  One side of each kind (regular or closing, numbers of that most
// width, a level number of that many digits) is formatted with the
// writer itself and counted, and the frame is the sum of its levels; the
// levels shrunk to zero count without their side cones, which vanish
// there.  The bound is exact but for numbers printed shorter than the
// widest of their level and cones that vanish elsewhere: a few percent, an
// eighth where a quarter turn flattens the spiral.
#pragma once

#include <cstdint>
#include <vector>

namespace torvex {

struct RunFileSizes {
    std::uint64_t setup = 0;              // exact
    std::vector<std::uint64_t> frames{};  // each at least its file's size, up to 2^64 - 1
};

// For the current parameter set.
RunFileSizes runFileSizes();

}  // namespace torvex
