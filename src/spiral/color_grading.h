// The Kolor entries of the setup file: colors graded in straight lines from
// the outer color through the middle color to the inner color across the
// levels.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "colors/color_table.h"

namespace torvex {

enum class KolorKind {
    named,          // one of the chosen colors, with its name as a comment
    firstSection,   // between outer and middle, values only
    secondSection,  // between middle and inner; the last one names the inner color
};

struct KolorEntry {
    int number = 0;
    std::array<double, 3> rgb{};
    KolorKind kind = KolorKind::named;
    std::string_view name;  // empty when the line carries no comment
};

struct GradingColor {
    Rgbf rgbf{};
    std::string_view name;
};

// The entries for the given number of levels (at least 1), in the order
// they are written: one per level, or two for a single level.
std::vector<KolorEntry> gradeKolors(int levels, const GradingColor& outer,
                                    const GradingColor& middle, const GradingColor& inner);

}  // namespace torvex
