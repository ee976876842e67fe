// The scene files of a MAKE run put together from the writers and the
// geometry alone, without the preview and the stop checks, and the
// parameters they start from.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "spiral/params.h"

namespace torvex::testing {

// The parameters a fresh start has, with the default colors.
SpiralParams defaultParams();

// Sets the menu's parameter set to them, as a program started afresh has
// it.
void useDefaultParams();

// A spiral's shape and output, the rest as a fresh start has it.
struct SpiralShape {
    std::int16_t sides = 3;
    std::int16_t levels = 3;
    std::int16_t layers = 1;
    std::int16_t frames = 10;
    std::int16_t rotation = rotationNone;
    std::int16_t output = outputPov;
    double sphereRadius = 1.0;
    double coneRadius = 1.0;
};
SpiralParams paramsWith(const SpiralShape& shape);

// Write the files of p into the current folder in the order the animation
// driver writes them: the setup file, then the frame files 0 to frames - 1.
// Each corner is turned on its own, not through the driver's precomputed
// turn.
void writeSetupFile(const SpiralParams& p);
// The first count of them, or all.
void writeFrameFiles(const SpiralParams& p, int count = largestCount);
void writeSceneFiles(const SpiralParams& p);

// File name to contents: what a MAKE run with these parameters has to
// leave, or what it left after its first frames when it was stopped.
std::map<std::string, std::string> expectedMakeFiles(const SpiralParams& params,
                                                     int frames = largestCount);

}  // namespace torvex::testing
