/*
 * Follows typed text on its way into the spiral's parameters. parseNumber reads a leading decimal
 * number and applies a lower bound, setNumberField stores it under the limits of the chosen field,
 * and setFileName and setColor handle the other kinds of entry. The parser is checked with picked
 * cases and against strtod on random text. The fixture fills the color table and sets a file name
 * before each test, so tests of the defaults build a fresh SpiralParams instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "colors/color_table.h"
#include "menu/menu_items.h"

namespace torvex {
namespace {

// As a negative lower bound it switches the bound off, which lets a test see the parsed value
// itself.
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(ParseNumberTest, LeadingDecimalNumberRaisedToTheBound) {
    struct Case {
        std::string_view text;
        double lowerBound;
        double expected;
    };
    // Text without a leading number counts as 0 and is then raised to the bound, so "abc" gives 1
    // with bound 1 but 0 with bound -5. Anything after the number is ignored, and a number too
    // large for a double becomes infinite instead of being refused.
    const Case cases[] = {
        {"7", 3.0, 7.0},       {"2", 3.0, 3.0},          {"-3", 3.0, 3.0},
        {"3x", 1.0, 3.0},      {"(5)", 1.0, 1.0},        {"abc", 1.0, 1.0},
        {"1e2", 1.0, 100.0},   {"  12.75", 0.0, 12.75},  {"1.234", 0.0, 1.234},
        {"-4", 0.0, 0.0},      {"0", 0.0, 0.0},          {".5", 0.0, 0.5},
        {"5.", 0.0, 5.0},      {"+7", 0.0, 7.0},         {"2E-1", 0.0, 0.2},
        {"1e", 0.0, 1.0},  // no exponent digits: the e is not part of it
        {"1e+", 0.0, 1.0},     {"1.5e1x", 0.0, 15.0},    {"4 5", 0.0, 4.0},
        {"0x1A", 0.0, 0.0},  // only decimal numbers count
        {"inf", -5.0, 0.0},    {"nan", -5.0, 0.0},       {".", -5.0, 0.0},
        {"-", -5.0, 0.0},      {"", -5.0, 0.0},          {"- 4", -5.0, 0.0},
        {"9e999", 0.0, inf},   {"-9e999", 0.0, 0.0},     {"-9e999", -inf, -inf},
        {"1e-999", -1.0, 0.0}, {"0.000e999", -1.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(parseNumber(c.text, c.lowerBound), c.expected);
    }
}

// For decimal texts (no hexadecimal, "inf" or "nan") the result is that of the standard conversion,
// bit for bit, including the rounding of long digit strings and huge exponents.
TEST(ParseNumberTest, AgreesWithTheStandardConversionOnDecimalTexts) {
    std::mt19937_64 random(20240601);
    // No piece holds an x, i or n, so strtod cannot take its hexadecimal, "inf" or "nan" forms,
    // where the two differ. The point is listed twice to make it more frequent. The exponent
    // pieces reach the ends of the range: 9e308 overflows and 1e-320 is subnormal.
    const std::string_view pieces[] = {"0", "1",    "5",    "9", "00", "123", "999999999999999999",
                                       ".", ".",    "e",    "E", "-",  "+",   "q",
                                       " ", "e308", "e-320"};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const int count = 1 + static_cast<int>(random() % 6);
        for (int k = 0; k < count; ++k) {
            text += pieces[pick(random)];
        }
        const double expected = std::strtod(text.c_str(), nullptr);
        SCOPED_TRACE(text);
        // The sign is compared separately because -0.0 == 0.0 holds, so the equality below would
        // miss a lost minus on a zero.
        ASSERT_EQ(std::signbit(parseNumber(text, -inf)), std::signbit(expected));
        ASSERT_EQ(parseNumber(text, -inf), expected);
    }
}

class ParamsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fillColorTable();
        params.fileName = "TRVX";
    }

    SpiralParams params;
};

TEST_F(ParamsTest, DefaultsOfAFreshStart) {
    // The fixture's params already has its file name set, so a new object is used here.
    const SpiralParams p;
    EXPECT_EQ(p.sides, 3);
    EXPECT_EQ(p.levels, 3);
    EXPECT_EQ(p.layers, 1);
    EXPECT_EQ(p.frames, 10);
    EXPECT_EQ(p.sphereRadius, 1.0);
    EXPECT_EQ(p.coneRadius, 1.0);
    EXPECT_EQ(p.outerColor, 81);
    EXPECT_EQ(p.middleColor, 107);
    EXPECT_EQ(p.innerColor, 33);
    EXPECT_EQ(p.rotation, rotationNone);
    EXPECT_EQ(p.output, outputPov);
    EXPECT_EQ(p.runMode, runTest);
}

TEST_F(ParamsTest, TypedNumbersAreStoredByTheFieldsRules) {
    struct Case {
        MenuItem item;
        std::string_view typed;
        double expected;  // the field's value afterwards
        // True means that the text was accepted, not that the value differs: "2" for the sides is
        // raised to 3, the default, and still counts.
        bool changed;
    };
    // Whole-number fields drop the fraction before the 16-bit limit is applied, so 32767.9 is
    // stored as 32767 while 32768 is refused. Sides have a minimum of 3, the other whole numbers 1
    // and the radii 0. A radius may take up 17 characters with two decimals: 1e14 would need 18.
    const Case cases[] = {
        {itemSides, "2", 3, true},
        {itemSides, "-3", 3, true},
        {itemSides, "7", 7, true},
        {itemLevels, "0", 1, true},
        {itemLevels, "(5)", 1, true},
        {itemLayers, "4", 4, true},
        {itemFrames, "5.9", 5, true},
        {itemFrames, "abc", 1, true},
        {itemFrames, "3x", 3, true},
        {itemFrames, "1e2", 100, true},
        {itemSides, "32767.9", 32767, true},
        {itemSphereRadius, "0", 0.0, true},
        {itemSphereRadius, "12.75", 12.75, true},
        {itemSphereRadius, "1.234", 1.234, true},
        {itemConeRadius, "-4", 0.0, true},
        {itemConeRadius, "9.9e13", 9.9e13, true},
        {itemConeRadius, "99999999999999.99", 99999999999999.99, true},  // 17 characters
        // Left unchanged: empty, beyond a 16-bit integer, not finite, or a
        // two-decimal text longer than the value field.
        {itemSides, "", 3, false},
        {itemFrames, "9e9", 10, false},
        {itemSides, "32768", 3, false},
        {itemLayers, "1e5", 1, false},
        {itemLevels, "9e999", 3, false},
        {itemSphereRadius, "", 1.0, false},
        {itemSphereRadius, "9e999", 1.0, false},
        {itemSphereRadius, "1e14", 1.0, false},
        {itemConeRadius, "1e99", 1.0, false},
        {itemConeRadius, "99999999999999.996", 1.0, false},  // prints as 100000000000000.00
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in item " + std::to_string(c.item));
        // Each case starts from the defaults, since the refused ones expect the default value to
        // be still there.
        params = SpiralParams{};
        EXPECT_EQ(setNumberField(params, numberSettingOf(c.item), c.typed), c.changed);
        const SpiralParams& p = params;
        // The order must match the numeric values of the menu items, because c.item is the index
        // into this array.
        const double values[] = {double(p.sides),  double(p.levels), double(p.layers),
                                 double(p.frames), p.sphereRadius,   p.coneRadius};
        EXPECT_EQ(values[c.item], c.expected);
    }
}

TEST_F(ParamsTest, FileNameIsUpperCasedAndKeptWhenEmpty) {
    struct Case {
        std::string_view before;
        std::string_view typed;
        std::string_view after;
    };
    // Names are cut to four characters, and characters without an upper case stay as they are.
    const Case cases[] = {
        {"TRVX", "xyz", "XYZ"},   {"TRVX", "ab", "AB"},
        {"AB", "", "AB"},         {"ab", "", "AB"},  // upper-cased even when left unchanged
        {"TRVX", "a1+(", "A1+("}, {"TRVX", "abcdef", "ABCD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed));
        // Assigned directly and not through setFileName, so that a lower-case name can be the
        // starting value.
        params.fileName = c.before;
        setFileName(params, c.typed);
        EXPECT_EQ(params.fileName, c.after);
    }
}

TEST_F(ParamsTest, SettingAColorCopiesItsRow) {
    // Three different rows are used, so a color stored in the wrong field would show up.
    setColor(params, ColorTarget::outer, 11);
    setColor(params, ColorTarget::middle, 38);
    setColor(params, ColorTarget::inner, 125);
    EXPECT_EQ(params.outerColor, 11);
    EXPECT_EQ(params.outerRgbf, ColorTable[11].rgbf);
    EXPECT_EQ(params.outerRgbf[3], 1.0f);  // Clear's filter travels along
    EXPECT_EQ(params.middleColor, 38);
    EXPECT_EQ(params.middleRgbf, ColorTable[38].rgbf);
    EXPECT_EQ(params.innerColor, 125);
    EXPECT_EQ(params.innerRgbf, ColorTable[125].rgbf);
}

TEST_F(ParamsTest, ColorItemsEditTheirOwnField) {
    EXPECT_EQ(colorTargetOf(itemOuterColor), ColorTarget::outer);
    EXPECT_EQ(colorTargetOf(itemMiddleColor), ColorTarget::middle);
    EXPECT_EQ(colorTargetOf(itemInnerColor), ColorTarget::inner);
}

}  // namespace
}  // namespace torvex
