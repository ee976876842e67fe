// The one parameter set the menu edits and a run reads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "colors/color_table.h"

namespace torvex {

enum RotationAxis : std::int16_t { rotationNone = 0, rotationX = 1, rotationY = 2, rotationZ = 3 };
enum OutputFormat : std::int16_t { outputPov = 0, outputVivid = 1 };
enum RunMode : std::int16_t { runNone = -1, runTest = 0, runMake = 1 };

// The fifteen menu items, top to bottom.
enum MenuItem : int {
    itemSides = 0,
    itemLevels,
    itemLayers,
    itemFrames,
    itemSphereRadius,
    itemConeRadius,
    itemOuterColor,
    itemMiddleColor,
    itemInnerColor,
    itemRotation,
    itemOutput,
    itemFilename,
    itemRun,
    itemAbout,
    itemQuit,
};
constexpr int menuItemCount = 15;

struct SpiralParams {
    std::int16_t sides = 3;
    std::int16_t levels = 3;
    std::int16_t layers = 1;
    std::int16_t frames = 10;
    double sphereRadius = 1.0;
    double coneRadius = 1.0;
    std::int16_t outerColor = 81;
    std::int16_t middleColor = 107;
    std::int16_t innerColor = 33;
    Rgbf outerRgbf{};
    Rgbf middleRgbf{};
    Rgbf innerRgbf{};
    std::int16_t rotation = rotationNone;
    std::int16_t output = outputPov;
    std::string fileName;  // 1 to 4 characters, upper case
    std::int16_t runMode = runTest;
};

// The most characters the base file name holds.
constexpr std::size_t fileNameLimit = 4;

extern SpiralParams spiralParams;

enum class ColorTarget { outer, middle, inner };

// Stores the index and copies that table row's four floats with it.
void setColor(ColorTarget target, int index);

// The color field a color item edits.
ColorTarget colorTargetOf(MenuItem item);

// Converts the longest leading decimal number of text (leading blanks, sign,
// digits, fraction, exponent); text without one gives 0.0.  The result is
// raised to lowerBound when below it.
double parseNumber(std::string_view text, double lowerBound);

// Stores a typed, non-empty text into numeric item 0 to 5 by the field's
// rules; returns false when the field was left unchanged.
bool setNumberField(MenuItem item, std::string_view typed);

// Replaces fileName by a non-empty typed text (its first fileNameLimit
// characters), then upper-cases it.
void setFileName(std::string_view typed);

}  // namespace torvex
