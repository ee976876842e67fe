/*
 * Holds the replacement conversions in compat::clib against the standard library's to_chars and
 * from_chars, which serve as the reference. A shared set of awkward and random doubles is printed
 * in the formats listed and in shortest form, and read back from printed text. The readers are
 * compared on error, characters used and the exact bits left in the value. The standard library
 * must therefore offer floating-point charconv wherever this is built.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "compat/charconv.h"

namespace {

std::vector<double> doubles() {
    // A fixed seed makes the generator give the same sequence in each run, so a failing value
    // turns up again.
    std::mt19937_64 random(0x636f6d70);
    // Chosen for rounding and for extremes. With two decimals 0.125 is an exact tie and gives
    // 0.12, while 0.005 is stored slightly above its figure and gives 0.01; with six, -4e-7 keeps
    // its sign as -0.000000.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -2.5,
                                  0.125,
                                  0.005,
                                  1e-7,
                                  -4e-7,
                                  123456.7890125,
                                  1e22,
                                  1e300,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    for (int i = 0; i < 20000; ++i) {
        values.push_back(std::bit_cast<double>(random()));  // every magnitude, NaNs among them
    }
    // Random bit patterns seldom fall among ordinary coordinates, so as many values again are
    // drawn from that range.
    std::uniform_real_distribution<double> scene(-1000.0, 1000.0);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(scene(random));
    }
    return values;
}

std::string standardText(double value, std::chars_format format, int precision) {
    // The longest text asked for here is the largest double in fixed form with six decimals: a
    // sign, 309 digits, the point and six more, 317 characters in all.
    std::array<char, 1200> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, format, precision);
    // to_chars writes no terminating zero, so the returned pointer is what marks the end of the
    // text.
    return {text.data(), result.ptr};
}

std::string clibText(double value, std::chars_format format, int precision) {
    std::array<char, 1200> text{};
    const auto result =
        compat::clib::to_chars(text.data(), text.data() + text.size(), value, format, precision);
    EXPECT_EQ(result.ec, std::errc{});
    return {text.data(), result.ptr};
}

TEST(CompatToChars, PrintsAsTheStandardFunctionForEveryFormatAndPrecisionTheProgramUses) {
    struct Format {
        std::chars_format format;
        int precision;
    };
    constexpr std::array<Format, 4> formats = {{{std::chars_format::fixed, 6},
                                                {std::chars_format::fixed, 2},
                                                {std::chars_format::scientific, 17},
                                                {std::chars_format::general, 10}}};
    for (const double value : doubles()) {
        for (const Format& f : formats) {
            // ASSERT stops at the first difference; otherwise one fault could report tens of
            // thousands of values. The hexadecimal form in the message names the double exactly.
            ASSERT_EQ(clibText(value, f.format, f.precision),
                      standardText(value, f.format, f.precision))
                << std::hexfloat << value << " precision " << f.precision;
        }
    }
}

// With no format given, to_chars writes the fewest digits that read back to the same double, in
// fixed or scientific form, whichever is shorter, and fixed on a tie. So 10000 stays as it is,
// being as long as 1e+04, but 100000 becomes 1e+05.
TEST(CompatToChars, WritesTheShortestTextAsTheStandardFunction) {
    std::vector<double> values = doubles();
    // Powers of ten from 1e-30 to 1e30, with one digit, a few or many, cross the points where the
    // shorter form changes.
    for (int exponent = -30; exponent <= 30; ++exponent) {
        for (const double digits : {1.0, 1.5, 123.0, 4.0 / 3.0}) {
            values.push_back(digits * std::pow(10.0, exponent));
            values.push_back(-digits * std::pow(10.0, exponent));
        }
    }
    // Floats as doubles hold them, as a glTF file's text shows them: most
    // take 16 or 17 digits, some few.
    for (int i = 1; i <= 20000; ++i) {
        // The arithmetic is done in float and widened afterwards; done in double, it would not
        // give values with a float's precision.
        values.push_back(static_cast<double>(static_cast<float>(i) * 0.0137f - 150.0f));
        values.push_back(static_cast<double>(1.0f / static_cast<float>(i)));
    }
    for (const double value : values) {
        // The shortest form of a double takes at most 24 characters, so 64 leave ample room.
        std::array<char, 64> standard{};
        std::array<char, 64> clib{};
        const auto expected =
            std::to_chars(standard.data(), standard.data() + standard.size(), value);
        const auto result = compat::clib::to_chars(clib.data(), clib.data() + clib.size(), value);
        ASSERT_EQ(std::string(clib.data(), result.ptr), std::string(standard.data(), expected.ptr))
            << std::hexfloat << value;
    }
}

TEST(CompatToChars, ReportsATextTooLongForTheRoomLeft) {
    std::array<char, 16> text{};
    // Each room is too small for the ten characters, 9 by just one. The standard function then
    // reports value_too_large and returns the end of the room as its pointer. What was written
    // into the room is unspecified, so it is not compared.
    for (const std::size_t room : {std::size_t{0}, std::size_t{8}, std::size_t{9}}) {
        const auto expected = std::to_chars(text.data(), text.data() + room, -12.5,
                                            std::chars_format::fixed, 6);  // "-12.500000": 10
        const auto result = compat::clib::to_chars(text.data(), text.data() + room, -12.5,
                                                   std::chars_format::fixed, 6);
        EXPECT_EQ(result.ec, expected.ec) << room;
        EXPECT_EQ(result.ptr, expected.ptr) << room;
    }
}

// The value is kept as bits because comparing doubles would take -0.0 for 0.0 and find a NaN
// unequal to itself.
struct Reading {
    std::errc ec;
    std::ptrdiff_t used;
    std::uint64_t bits;
};

template <class Reader>
Reading readWith(Reader reader, const std::string& text) {
    double value = -7.0;  // shows whether a failed read leaves the value alone
    const auto result = reader(text.data(), text.data() + text.size(), value);
    return {result.ec, result.ptr - text.data(), std::bit_cast<std::uint64_t>(value)};
}

// The readers are wrapped in lambdas because from_chars is overloaded and its name alone cannot be
// passed to a template.
void expectSameReading(const std::string& text) {
    const Reading standard =
        readWith([](const char* first, const char* last,
                    double& value) { return std::from_chars(first, last, value); },
                 text);
    const Reading clib =
        readWith([](const char* first, const char* last,
                    double& value) { return compat::clib::from_chars(first, last, value); },
                 text);
    EXPECT_EQ(clib.ec, standard.ec) << text;
    EXPECT_EQ(clib.used, standard.used) << text;
    EXPECT_EQ(clib.bits, standard.bits) << text;
}

TEST(CompatFromChars, ReadsAsTheStandardFunctionAtTheEdgesOfTheRange) {
    // Several texts come in pairs around a limit. The two starting 2.47 lie just above and just
    // below half the smallest subnormal, so one rounds up to it and the other falls to zero. The
    // last lies a trace above the midpoint between 9007199254740992 and 9007199254740994 and must
    // round up; a reader that dropped the far digit would see a tie and round to the even
    // neighbour below. Leading blanks and a plus sign are refused by from_chars, unlike strtod,
    // and "1e" is read as 1 with one character used.
    for (const char* text : {"0",
                             "-0",
                             "1",
                             "-1.5",
                             "0.1",
                             ".5",
                             "5.",
                             "1e5",
                             "1E-5",
                             "1e",
                             "1e+",
                             "12abc",
                             "1.7976931348623157e308",
                             "1.797693134862316e308",
                             "1e400",
                             "-1e400",
                             "2.2250738585072011e-308",
                             "4.9e-324",
                             "2e-324",
                             "2.4703282292062328e-324",
                             "2.4703282292062327e-324",
                             "1e-400",
                             "0e-999",
                             "inf",
                             "-infinity",
                             "nan",
                             "",
                             "+1",
                             " 1",
                             "\t2",
                             ".",
                             "-",
                             "e5",
                             "0.30000000000000004441",
                             "9007199254740993.0000000000000000000001"}) {
        expectSameReading(text);
    }
    // Long texts beyond either end of the range: 1e-401 written out in full, and 309 nines, nearly
    // 1e309 where the largest double is about 1.8e308.
    expectSameReading("0." + std::string(400, '0') + "1");
    expectSameReading(std::string(309, '9'));
}

TEST(CompatFromChars, ReadsPrintedDoublesBackAsTheStandardFunction) {
    std::array<char, 64> text{};
    for (const double value : doubles()) {
        // Seventeen significant digits identify a double; the other two patterns lose digits, so
        // their texts mostly lie between doubles.
        for (const char* pattern : {"%.17g", "%.6f", "%.3e"}) {
            const int length = std::snprintf(text.data(), text.size(), pattern, value);
            // snprintf returns the length the whole text needs, even when it cuts it. 1e300 with
            // six decimals needs 308 characters, so it is skipped rather than read in part.
            if (length > 0 && length < static_cast<int>(text.size())) {
                expectSameReading(std::string(text.data(), static_cast<std::size_t>(length)));
            }
        }
    }
}

TEST(CompatBitCast, GivesTheBitsOfADouble) {
    EXPECT_EQ(compat::bit_cast<std::uint64_t>(-2.0), 0xC000000000000000u);
    // Also requires the function to work in constant expressions.
    static_assert(compat::bit_cast<std::uint64_t>(1.0) == 0x3FF0000000000000u);
}

}  // namespace
