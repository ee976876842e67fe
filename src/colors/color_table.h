// The fixed catalogue of 126 named colors.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace torvex {

// Red, green, blue and filter; the four always travel together.
using Rgbf = std::array<float, 4>;

struct ColorEntry {
    std::string_view name;
    Rgbf rgbf;
};

constexpr int colorCount = 126;

// Index of the last entry; the color picker's upper bound.
extern std::int16_t lastColorIndex;

// Filled once at start-up by fillColorTable(); read only afterwards.
extern std::array<ColorEntry, colorCount> ColorTable;

void fillColorTable();

}  // namespace torvex
