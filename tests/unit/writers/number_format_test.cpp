/*
 * Holds the hand-written number formatter to the output of printf, byte for byte. A corpus of more
 * than a million doubles, random but the same in every run, goes through both and the texts are
 * compared. Smaller tests fix the cases worth reading by eye: signed zeros, ties, values that are
 * not finite, integers, and what a printed number reads back as.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "writers/number_format.h"
#include "writers/number_text.h"

namespace torvex {
namespace {

// The extra character is for the zero that snprintf appends.
std::string viaPrintf(double value) {
    char text[maxFixedChars + 1];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

// The formatter returns the length of its text and the string is built from that length, so no
// closing zero is needed in the buffer.
std::string viaFormatter(double value) {
    char text[maxFixedChars];
    return {text, formatFixed6(text, value)};
}

// Values that are exactly halfway between two six-decimal numbers: x × 10^6
// has the fraction .5 exactly when x = q / 128 with q odd.
void addHalfwayCases(std::vector<double>& values, std::mt19937_64& random, int count) {
    for (int i = 0; i < count; ++i) {
        // Between 1 and 50 random bits spread the cases over many magnitudes, and the shift below
        // stays between 14 and 63, never the undefined 64.
        const int bits = 1 + static_cast<int>(random() % 50);
        // The lowest bit is set to make q odd. q has at most 51 bits, so it converts exactly and
        // the division by 128 is exact too. For q = 1, x is 0.0078125, and times 10^6 that is
        // 7812.5.
        const std::uint64_t q = ((random() >> (64 - bits)) << 1) | 1;
        const double x = static_cast<double>(q) / 128.0;
        const double sign = (random() & 1) != 0 ? -1.0 : 1.0;
        values.push_back(sign * x);
        // The two neighbors, one toward zero and one away from it, are no longer ties and must
        // round to their nearer side.
        values.push_back(std::nextafter(sign * x, 0.0));
        values.push_back(std::nextafter(sign * x, sign * 1e300));
    }
}

std::vector<double> corpus() {
    // A fixed seed makes a failure repeatable. The groups below draw from this one generator, so
    // inserting one changes the values of those after it.
    std::mt19937_64 random(0x70727666);
    std::vector<double> values;
    // Every finite bit pattern is as likely: all magnitudes, subnormals.
    for (int i = 0; i < 200000; ++i) {
        // Infinities and NaNs are replaced, not skipped, which keeps the count fixed; they have a
        // test of their own.
        double v = std::bit_cast<double>(random());
        values.push_back(std::isfinite(v) ? v : 1.0);
    }
    // The scene coordinates' range, and uniform magnitudes from 1e-9 to 1e18.
    std::uniform_real_distribution<double> scene(-1000.0, 1000.0);
    std::uniform_real_distribution<double> magnitude(-9.0, 18.0);
    for (int i = 0; i < 200000; ++i) {
        values.push_back(scene(random));
        values.push_back((i % 2 != 0 ? -1.0 : 1.0) * std::pow(10.0, magnitude(random)));
    }
    // Tiny values, negatives among them print as -0.000000.
    std::uniform_real_distribution<double> tiny(-2e-6, 2e-6);
    for (int i = 0; i < 100000; ++i) {
        values.push_back(tiny(random));
    }
    // Each round adds three values, 300000 in all.
    addHalfwayCases(values, random, 100000);
    // Color components: 32-bit floats widened, and sums of them.
    std::uniform_real_distribution<float> component(0.0f, 1.0f);
    for (int i = 0; i < 100000; ++i) {
        values.push_back(static_cast<double>(component(random)));
    }
    // Around 2^44, where the exact integer path gives way to the fallback.
    std::uniform_real_distribution<double> edge(std::ldexp(1.0, 43), std::ldexp(1.0, 45));
    // About a third of these fall below 2^44, so both paths get thousands of values.
    for (int i = 0; i < 50000; ++i) {
        values.push_back(edge(random));
    }
    // Single values at the limits: both zeros, the smallest and largest doubles, the last double
    // below 2^44, and numbers such as 0.9999995, where rounding up has to carry through every
    // nine.
    const double fixed[] = {0.0,
                            -0.0,
                            0.5e-6,
                            -0.5e-6,
                            1.5e-6,
                            2.5e-6,
                            0.0000005,
                            std::nextafter(0.5e-6, 0.0),
                            std::nextafter(0.5e-6, 1.0),
                            std::ldexp(1.0, -20),  // the halves of the product meet here
                            std::ldexp(1.0, -21),
                            std::ldexp(1.0, -14),
                            0.9999995,
                            999999.9999995,
                            std::ldexp(1.0, 44),
                            std::nextafter(std::ldexp(1.0, 44), 0.0),
                            std::numeric_limits<double>::denorm_min(),
                            -std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::max(),
                            -std::numeric_limits<double>::max(),
                            129.903811,
                            -75.0,
                            1e14,
                            9.9e13};
    values.insert(values.end(), std::begin(fixed), std::end(fixed));
    return values;
}

TEST(NumberFormatTest, FixedSixIsIdenticalToPrintfOnAMillionValues) {
    const std::vector<double> values = corpus();
    // The groups add up to 1,150,025 values; this guards the promise in the test's name when one
    // is made smaller.
    ASSERT_GE(values.size(), 1000000u);
    int mismatches = 0;
    for (const double v : values) {
        const std::string expected = viaPrintf(v);
        const std::string actual = viaFormatter(v);
        // The counter rises at each mismatch, but only the first ten are reported. Hexfloat shows
        // the exact double, which a rounded decimal would hide.
        if (actual != expected && ++mismatches <= 10) {
            ADD_FAILURE() << std::hexfloat << v << ": " << actual << " instead of " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberFormatTest, SignedZerosAndRoundingToZero) {
    struct Case {
        double value;
        std::string_view text;
    };
    // Ties go to the even digit: 0.0078125 is 7812.5 millionths and becomes 7812, while 0.0234375
    // is 23437.5 and becomes 23438. A negative value that rounds to zero keeps its sign.
    const Case cases[] = {
        {0.0, "0.000000"},       {-0.0, "-0.000000"},
        {-1e-9, "-0.000000"},    {-4.9e-7, "-0.000000"},
        {-5.1e-7, "-0.000001"},  {0.0078125, "0.007812"},  // half to even
        {0.0234375, "0.023438"}, {-0.0078125, "-0.007812"},
        {150.0, "150.000000"},   {-129.9038105676658, "-129.903811"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(viaFormatter(c.value), c.text) << c.value;
    }
}

TEST(NumberFormatTest, NonFiniteValuesPrintAsPrintfPrintsThem) {
    const double inf = std::numeric_limits<double>::infinity();
    // The expected text comes from printf and not from a literal, because the spelling of a NaN is
    // left to the C library.
    for (const double v : {inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(viaFormatter(v), viaPrintf(v));
    }
}

TEST(NumberFormatTest, IntegersAsPercentD) {
    // 999 and 1000 lie on either side of a change in length. The smallest int is the special one,
    // since its negation does not fit an int.
    const int values[] = {0,
                          7,
                          -7,
                          10,
                          999,
                          1000,
                          32767,
                          -32768,
                          std::numeric_limits<int>::max(),
                          std::numeric_limits<int>::min()};
    for (const int v : values) {
        char text[maxIntChars];
        char expected[32];
        std::snprintf(expected, sizeof expected, "%d", v);
        EXPECT_EQ(std::string(text, formatInt(text, v)), expected);
    }
}

// What a reader of the file gets: the six decimals, not the value before
// printing, and nothing past the text.
TEST(NumberFormatTest, APrintedNumberReadsBackAsItsText) {
    // 1/3 has to come back as 0.333333, and -4.9e-7 as negative zero.
    const double values[] = {-129.9038105676658, 1.0 / 3.0, -4.9e-7, 0.0078125, 1e20 / 3.0};
    for (const double v : values) {
        const NumberText text = fixedText(v);
        const double read = printedValue(text);
        EXPECT_EQ(read, std::strtod(viaPrintf(v).c_str(), nullptr)) << text.view();
        // The comparison above treats 0.0 and -0.0 as equal, so the sign is checked separately.
        EXPECT_EQ(std::signbit(read), std::signbit(v)) << text.view();
    }
}

}  // namespace
}  // namespace torvex
