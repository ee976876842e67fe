/*
 * Lays out a graded color list from three colors, numbering each entry by its place in the list.
 * The middle color is an entry of its own only for an odd number of levels. Each graded color is
 * computed from its section's base, not from the entry before, so rounding does not pile up.
 */
#include "spiral/color_grading.h"

#include <cmath>

namespace torvex {

namespace {

using Rgb = std::array<double, 3>;

Rgb widened(const Rgbf& rgbf) {
    return {static_cast<double>(rgbf[0]), static_cast<double>(rgbf[1]),
            static_cast<double>(rgbf[2])};
}

Rgb stepBetween(const Rgb& from, const Rgb& to, double parts) {
    return {(to[0] - from[0]) / parts, (to[1] - from[1]) / parts, (to[2] - from[2]) / parts};
}

// The multiple of the step plus the base, in that order.
Rgb along(const Rgb& base, const Rgb& step, int multiple) {
    const double m = multiple;
    return {m * step[0] + base[0], m * step[1] + base[1], m * step[2] + base[2]};
}

}  // namespace

std::vector<KolorEntry> gradeKolors(int levels, const GradingColor& outer,
                                    const GradingColor& middle, const GradingColor& inner) {
    const Rgb o = widened(outer.rgbf);
    const Rgb m = widened(middle.rgbf);
    const Rgb i = widened(inner.rgbf);
    double half = 0.0;
    const bool odd = std::modf(levels / 2.0, &half) != 0.0;
    const int h = static_cast<int>(half);

    std::vector<KolorEntry> entries;
    entries.reserve(static_cast<std::size_t>(levels) + 1);
    const auto add = [&entries](const Rgb& rgb, KolorKind kind, std::string_view name) {
        entries.push_back({static_cast<int>(entries.size()), rgb, kind, name});
    };

    add(o, KolorKind::named, outer.name);
    // h steps lead from outer to middle, and the last would be the middle itself, so only h - 1
    // are written.
    if (h >= 2) {
        const Rgb step1 = stepBetween(o, m, h);
        for (int j = 1; j <= h - 1; ++j) {
            add(along(o, step1, j), KolorKind::firstSection, {});
        }
    }
    if (odd) {
        add(m, KolorKind::named, middle.name);
    }
    // With 5 levels, outer, one step and middle make k = 3, leaving 2 steps to inner. A single
    // level already has outer and middle here, so k = 2 and nothing follows.
    const int k = static_cast<int>(entries.size());
    if (k < levels) {
        const int remaining = levels - k;
        const Rgb step2 = stepBetween(m, i, remaining);
        for (int t = 1; t <= remaining; ++t) {
            add(along(m, step2, t), KolorKind::secondSection,
                t == remaining ? inner.name : std::string_view{});
        }
    }
    return entries;
}

}  // namespace torvex
