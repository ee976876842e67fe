/*
 * Checks the shared colour table entry by entry: its size and ends, the order and spelling of its
 * names, the stored floats and the filter value. The fixture fills the global table before each
 * test, so no test relies on another having run first. Positions are part of what is checked, so
 * adding, removing or moving an entry shifts the indices written out in these tests. The tests
 * compare floats exactly, with no tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "colors/color_table.h"

namespace torvex {
namespace {

// Six decimals are enough to give back a six-decimal figure stored as a float: below 1.0 the
// rounding error is at most about 0.00000003, far less than half a unit in the last place printed.
std::string printed(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6lf", static_cast<double>(value));
    return text;
}

class ColorTableTest : public ::testing::Test {
  protected:
    void SetUp() override { fillColorTable(); }
};

TEST_F(ColorTableTest, HasItsEndsAndLastIndex) {
    EXPECT_EQ(ColorTable.front().name, "Aquamarine");
    EXPECT_EQ(ColorTable.back().name, "YellowGreen");
    EXPECT_EQ(lastColorIndex, 125);
}

// Uniqueness is tested on neighbours alone, which suffices only because the order is checked
// first: in a sorted table equal names stand side by side.
TEST_F(ColorTableTest, NamesAreInByteOrderAndUnique) {
    // Upper-case letters sort before lower-case ones.
    EXPECT_TRUE(
        std::is_sorted(ColorTable.begin(), ColorTable.end(),
                       [](const ColorEntry& a, const ColorEntry& b) { return a.name < b.name; }));
    EXPECT_EQ(std::adjacent_find(
                  ColorTable.begin(), ColorTable.end(),
                  [](const ColorEntry& a, const ColorEntry& b) { return a.name == b.name; }),
              ColorTable.end());
    // Gives the position of a name, or the table's size if the name is absent.
    const auto at = [](std::string_view name) {
        return std::find_if(ColorTable.begin(), ColorTable.end(),
                            [name](const ColorEntry& e) { return e.name == name; }) -
               ColorTable.begin();
    };
    // 'L' (0x4C) comes before 'e' (0x65) in byte order; an order that ignored case would put these
    // two the other way round.
    EXPECT_LT(at("VLightGrey"), at("VeryDarkBrown"));
}

TEST_F(ColorTableTest, NamesAreLettersAndDigitsOfThreeToSeventeenCharacters) {
    for (const ColorEntry& entry : ColorTable) {
        SCOPED_TRACE(std::string(entry.name));
        EXPECT_GE(entry.name.size(), 3u);
        EXPECT_LE(entry.name.size(), 17u);
        EXPECT_TRUE(std::all_of(entry.name.begin(), entry.name.end(), [](char c) {
            // The cast matters where char is signed: isalnum is undefined for negative values
            // other than EOF.
            return std::isalnum(static_cast<unsigned char>(c));
        }));
    }
}

TEST_F(ColorTableTest, ValuesAreTheNearestFloatsAndPrintAsTheirFigures) {
    struct Case {
        int index;
        std::string_view name;
        const char* red;
        const char* green;
        const char* blue;
    };
    const Case cases[] = {
        {0, "Aquamarine", "0.439216", "0.858824", "0.576471"},
        {4, "BlueViolet", "0.623520", "0.372549", "0.623529"},
        {33, "Firebrick", "0.556863", "0.137255", "0.137255"},
        {81, "MediumSpringGreen", "0.498039", "1.000000", "0.000000"},
        {107, "Sienna", "0.556863", "0.419608", "0.137255"},
        {119, "VeryDarkBrown", "0.350000", "0.160000", "0.140000"},
        {125, "YellowGreen", "0.600000", "0.800000", "0.196078"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const ColorEntry& entry = ColorTable[static_cast<std::size_t>(c.index)];
        EXPECT_EQ(entry.name, c.name);
        EXPECT_EQ(entry.rgbf[0], std::strtof(c.red, nullptr));
        EXPECT_EQ(entry.rgbf[1], std::strtof(c.green, nullptr));
        EXPECT_EQ(entry.rgbf[2], std::strtof(c.blue, nullptr));
        EXPECT_EQ(printed(entry.rgbf[0]), c.red);
        EXPECT_EQ(printed(entry.rgbf[1]), c.green);
        EXPECT_EQ(printed(entry.rgbf[2]), c.blue);
    }
}

TEST_F(ColorTableTest, OnlyClearHasAFilter) {
    for (std::size_t i = 0; i < ColorTable.size(); ++i) {
        SCOPED_TRACE(std::string(ColorTable[i].name));
        // The fourth component is the filter, 1 for entry 11 and 0 elsewhere.
        EXPECT_EQ(ColorTable[i].rgbf[3], i == 11 ? 1.0f : 0.0f);
        for (int c = 0; c < 3; ++c) {
            EXPECT_GE(ColorTable[i].rgbf[static_cast<std::size_t>(c)], 0.0f);
            EXPECT_LE(ColorTable[i].rgbf[static_cast<std::size_t>(c)], 1.0f);
        }
    }
    EXPECT_EQ(ColorTable[11].name, "Clear");
    EXPECT_EQ(ColorTable[123].name, "White");
    // Clear and White have the same red, green and blue, so the filter alone tells them apart.
    for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_EQ(ColorTable[11].rgbf[c], 1.0f);
        EXPECT_EQ(ColorTable[123].rgbf[c], 1.0f);
    }
}

TEST_F(ColorTableTest, TwinsWithEqualValuesStaySeparateEntries) {
    const std::pair<int, int> twins[] = {{2, 85}, {38, 61}, {66, 67}, {28, 29}, {23, 24}, {87, 88}};
    for (const auto& [a, b] : twins) {
        const ColorEntry& first = ColorTable[static_cast<std::size_t>(a)];
        const ColorEntry& second = ColorTable[static_cast<std::size_t>(b)];
        EXPECT_NE(first.name, second.name);
        // Compares the four components together, so twins agree in their filter too.
        EXPECT_EQ(first.rgbf, second.rgbf) << first.name << " / " << second.name;
    }
    EXPECT_EQ(ColorTable[38].name, "Gray");
    EXPECT_EQ(ColorTable[61].name, "Grey");
}

}  // namespace
}  // namespace torvex
