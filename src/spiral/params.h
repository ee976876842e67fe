// The one parameter set the menu edits and a run reads, and the rules by
// which its values are set.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "colors/color_table.h"

namespace torvex {

enum RotationAxis : std::int16_t { rotationNone = 0, rotationX = 1, rotationY = 2, rotationZ = 3 };
// The menu writes the first two; torvex make also writes the animation as
// one glTF file.
enum OutputFormat : std::int16_t { outputPov = 0, outputVivid = 1, outputGltf = 2 };
enum RunMode : std::int16_t { runNone = -1, runTest = 0, runMake = 1 };

// The colors and the name of a fresh start.
constexpr std::int16_t defaultOuterColor = 81;
constexpr std::int16_t defaultMiddleColor = 107;
constexpr std::int16_t defaultInnerColor = 33;
constexpr std::string_view defaultFileName = "TRVX";

struct SpiralParams {
    std::int16_t sides = 3;
    std::int16_t levels = 3;
    std::int16_t layers = 1;
    std::int16_t frames = 10;
    double sphereRadius = 1.0;
    double coneRadius = 1.0;
    std::int16_t outerColor = defaultOuterColor;
    std::int16_t middleColor = defaultMiddleColor;
    std::int16_t innerColor = defaultInnerColor;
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

// The parameters of a fresh start: the defaults, the three default colors
// with their copies and the default name.  Fills the color table.
SpiralParams defaultSettings();

enum class ColorTarget { outer, middle, inner };

// Stores the index and copies that table row's four floats with it.
void setColor(SpiralParams& params, ColorTarget target, int index);

// The six numeric settings, in menu order.
enum NumberSetting : int {
    sidesSetting = 0,
    levelsSetting,
    layersSetting,
    framesSetting,
    sphereRadiusSetting,
    coneRadiusSetting,
};

// The largest count a 16-bit field holds.
constexpr int largestCount = 32767;

// The least value a numeric setting takes, and whether it is a count.
struct NumberRule {
    double minimum;
    bool count;
};
NumberRule numberRule(NumberSetting setting);

// Whether the menu can show a radius: finite, and its "%.2lf" text fits
// the value field.
bool radiusFits(double value);

// Converts the longest leading decimal number of text (leading blanks, sign,
// digits, fraction, exponent); text without one gives 0.0.  The result is
// raised to lowerBound when below it.
double parseNumber(std::string_view text, double lowerBound);

// The value when the whole text is one decimal number as parseNumber reads
// it (no blanks, nothing after it); beyond the range of a double it is
// infinite.
std::optional<double> wholeDecimalNumber(std::string_view text);

// Stores a typed, non-empty text into a numeric setting by the field's
// rules; returns false when the field was left unchanged.
bool setNumberField(SpiralParams& params, NumberSetting setting, std::string_view typed);

// Whether a name can stand for files in the current folder: 1 to
// fileNameLimit characters, no "/" (which would lead to another folder),
// not dots alone ("." and ".." are folders themselves), and no blank first
// or last (POV-Ray's command line takes no file name that starts with a
// blank, and a blank at the end cannot be seen in any listing).
bool usableFileName(std::string_view name);

// Replaces params' fileName by a typed text (its first fileNameLimit characters)
// when that is usable, then upper-cases it.  Anything else, the empty text
// too, leaves the name as it was.
void setFileName(SpiralParams& params, std::string_view typed);

// fileName as stored: upper case.
std::string upperCased(std::string_view text);

}  // namespace torvex
