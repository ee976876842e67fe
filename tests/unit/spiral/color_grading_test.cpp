/*
 * Feeds three table colors and a level count to gradeKolors and checks the entries that come back:
 * their number, kind, name and color values. The fixture fills ColorTable before each test, and
 * its helper turns a table index into the color and name that the grading takes. Color values are
 * compared as text with six decimals, so differences too small to print do not count. Fixed tables
 * cover small level counts, and a loop up to 200 levels checks the rules that hold for larger
 * ones.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "colors/color_table.h"
#include "spiral/color_grading.h"

namespace torvex {
namespace {

// Joins the three channels in the form the expected strings use, so one comparison covers a whole
// color.
std::string printed(const std::array<double, 3>& rgb) {
    char text[200];
    std::snprintf(text, sizeof text, "%.6lf, %.6lf, %.6lf", rgb[0], rgb[1], rgb[2]);
    return text;
}

class ColorGradingTest : public ::testing::Test {
  protected:
    // The color helper reads ColorTable, so the table has to be filled before a test body asks for
    // a color.
    void SetUp() override { fillColorTable(); }

    static GradingColor color(int index) {
        const ColorEntry& entry = ColorTable[static_cast<std::size_t>(index)];
        return {entry.rgbf, entry.name};
    }

    // The defaults: outer MediumSpringGreen, middle Sienna, inner Firebrick.
    static std::vector<KolorEntry> defaults(int levels) {
        return gradeKolors(levels, color(81), color(107), color(33));
    }
};

TEST_F(ColorGradingTest, KindsAndNamesForOneToSixLevels) {
    using K = KolorKind;
    struct Line {
        KolorKind kind;
        std::string_view name;
    };
    // The row index is the level count, and row 0 is an empty filler because the loop starts at 1.
    // One level still gives two entries, outer and middle. Two levels go straight from outer to
    // inner, and from three on the odd counts include the middle color by name.
    const std::vector<std::vector<Line>> expected = {
        {},
        {{K::named, "MediumSpringGreen"}, {K::named, "Sienna"}},
        {{K::named, "MediumSpringGreen"}, {K::secondSection, "Firebrick"}},
        {{K::named, "MediumSpringGreen"}, {K::named, "Sienna"}, {K::secondSection, "Firebrick"}},
        {{K::named, "MediumSpringGreen"},
         {K::firstSection, ""},
         {K::secondSection, ""},
         {K::secondSection, "Firebrick"}},
        {{K::named, "MediumSpringGreen"},
         {K::firstSection, ""},
         {K::named, "Sienna"},
         {K::secondSection, ""},
         {K::secondSection, "Firebrick"}},
        {{K::named, "MediumSpringGreen"},
         {K::firstSection, ""},
         {K::firstSection, ""},
         {K::secondSection, ""},
         {K::secondSection, ""},
         {K::secondSection, "Firebrick"}},
    };
    for (int levels = 1; levels <= 6; ++levels) {
        SCOPED_TRACE(levels);
        const auto entries = defaults(levels);
        const auto& lines = expected[static_cast<std::size_t>(levels)];
        ASSERT_EQ(entries.size(), lines.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].number, static_cast<int>(i));
            EXPECT_EQ(entries[i].kind, lines[i].kind) << i;
            EXPECT_EQ(entries[i].name, lines[i].name) << i;
        }
    }
}

TEST_F(ColorGradingTest, GradedValuesOfTheDefaultColors) {
    struct Case {
        int levels;
        std::vector<std::string> values;
    };
    // Values are evenly spaced within each section. With 4 levels, entry 1 is halfway from outer
    // to middle: (1.000000 + 0.419608) / 2 = 0.709804 for the second channel. Entry 2 is halfway
    // from middle to inner: (0.419608 + 0.137255) / 2 = 0.278431. With 6 levels each section has
    // three steps instead of two.
    const Case cases[] = {
        {1, {"0.498039, 1.000000, 0.000000", "0.556863, 0.419608, 0.137255"}},
        {2, {"0.498039, 1.000000, 0.000000", "0.556863, 0.137255, 0.137255"}},
        {3,
         {"0.498039, 1.000000, 0.000000", "0.556863, 0.419608, 0.137255",
          "0.556863, 0.137255, 0.137255"}},
        {4,
         {"0.498039, 1.000000, 0.000000", "0.527451, 0.709804, 0.068627",
          "0.556863, 0.278431, 0.137255", "0.556863, 0.137255, 0.137255"}},
        {6,
         {"0.498039, 1.000000, 0.000000", "0.517647, 0.806536, 0.045752",
          "0.537255, 0.613072, 0.091503", "0.556863, 0.325490, 0.137255",
          "0.556863, 0.231373, 0.137255", "0.556863, 0.137255, 0.137255"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        const auto entries = defaults(c.levels);
        ASSERT_EQ(entries.size(), c.values.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(printed(entries[i].rgb), c.values[i]) << "Kolor" << i;
        }
    }
}

// From two levels on there is one entry per level, the last one prints as
// the inner color and carries its name, and an even count never stops on
// the middle color.
TEST_F(ColorGradingTest, OneEntryPerLevelEndingOnTheInnerColor) {
    const GradingColor outer = color(3), middle = color(101), inner = color(58);
    const std::string innerValues =
        printed({double(inner.rgbf[0]), double(inner.rgbf[1]), double(inner.rgbf[2])});
    for (int levels = 2; levels <= 200; ++levels) {
        SCOPED_TRACE(levels);
        const auto entries = gradeKolors(levels, outer, middle, inner);
        ASSERT_EQ(entries.size(), static_cast<std::size_t>(levels));
        EXPECT_EQ(printed(entries.back().rgb), innerValues);
        EXPECT_EQ(entries.back().name, "Green");
        int middleNames = 0;
        for (const KolorEntry& e : entries) {
            // The comparison adds 1 for a match and 0 otherwise, so the sum is 1 for an odd level
            // count and 0 for an even one.
            middleNames += e.name == "Red";
        }
        EXPECT_EQ(middleNames, levels % 2);
    }
}

TEST_F(ColorGradingTest, ThreeEqualColorsGiveEqualEntries) {
    const GradingColor gold = color(36);
    for (int levels : {1, 4, 7}) {
        const auto entries = gradeKolors(levels, gold, gold, gold);
        for (const KolorEntry& e : entries) {
            EXPECT_EQ(printed(e.rgb), "0.800000, 0.498039, 0.196078");
            // The last entry has the kind secondSection from two levels on, yet it carries a name,
            // so it is recognised by its address. That works only while e is a reference into
            // entries; a copy would have another address.
            const bool named = e.kind == KolorKind::named || &e == &entries.back();
            EXPECT_EQ(e.name, named ? "Gold" : "");
        }
    }
}

}  // namespace
}  // namespace torvex
