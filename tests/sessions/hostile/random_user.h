// A user who does anything at all, in an order drawn from a seed: keys,
// motions, presses and releases at any moment, also while the program is
// busy drawing or writing, mixed with purposeful steps (picking items,
// typing into fields, TEST and MAKE of small spirals) so that the random
// input reaches every part of the menu.
//
// Purposeful steps start from a known state: the ball is brought back to
// the menu (Esc, which ends every command and stops a run, then N, which
// answers Quit) and pushed into the menu column's top left corner.  Random
// input never types digits, so only purposeful steps set the counts, and a
// MAKE, however it is started, writes a small spiral: a large one is only
// ever typed for a TEST and taken back right after it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontends/headless/session.h"

namespace torvex::testing {

struct RandomSession {
    std::uint64_t seed = 1;
    int episodes = 100;  // each a burst of random input or a purposeful step
};

// Where in the script an episode starts, and what it does.
struct Episode {
    std::size_t firstStep;
    std::string what;
};

// Adds the session to the script; it ends with the request to end, or
// with Esc then Y.  Returns its episodes in order.
std::vector<Episode> addRandomSession(headless::Session& session, const RandomSession& shape);

// The episode the step belongs to.
std::string episodeOf(const std::vector<Episode>& episodes, std::size_t step);

}  // namespace torvex::testing
