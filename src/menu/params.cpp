/*
 * Turns typed text and picked color rows into fields of the one shared parameter set. Typed
 * numbers are cut to their leading decimal part, converted, raised to the field's minimum and then
 * checked against what the field can hold. A number that fails this last check leaves the old
 * value in place, and the caller learns of it from the returned false.
 */
#include "menu/params.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>

namespace torvex {

SpiralParams spiralParams;

namespace {

// "%.2lf" text of a radius has to fit the menu's value field, which is as
// wide as the longest color name.
constexpr std::size_t radiusTextLimit = 17;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && isDigit(text[at])) {
        ++at;
    }
    return at;
}

// The longest leading decimal number after the blanks and the sign: digits,
// an optional fraction and an optional exponent.  Hexadecimal, "inf" and
// "nan" are not decimal numbers and read as no number at all.
std::string_view leadingNumber(std::string_view text) {
    const std::size_t intEnd = skipDigits(text, 0);
    std::size_t end = intEnd;
    // A digit on either side of the point is enough: "5." and ".5" are numbers, a lone "." is not.
    bool anyDigit = intEnd > 0;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fracEnd = skipDigits(text, end + 1);
        anyDigit = anyDigit || fracEnd > end + 1;
        end = fracEnd;
    }
    if (!anyDigit) {
        return {};
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        // The exponent counts only when a digit follows it: "2e+3" is taken whole, while "2e+"
        // ends after the 2.
        std::size_t at = end + 1;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        const std::size_t expEnd = skipDigits(text, at);
        if (expEnd > at) {
            end = expEnd;
        }
    }
    return text.substr(0, end);
}

// Whether a number too far out of range overflows (rather than underflows):
// the place of its first significant digit decides.
bool overflows(std::string_view number) {
    // Counts the digits before the point from the first significant one, or goes below zero for
    // each leading zero of the fraction: 120 gives 3, 0.5 gives 0 and 0.005 gives -2.
    long place = 0;
    bool seenSignificant = false;
    bool inFraction = false;
    std::size_t at = 0;
    for (; at < number.size() && number[at] != 'e' && number[at] != 'E'; ++at) {
        if (number[at] == '.') {
            inFraction = true;
        } else if (number[at] != '0' || seenSignificant) {
            seenSignificant = true;
            if (!inFraction) {
                ++place;
            }
        } else if (inFraction) {
            --place;
        }
    }
    long exponent = 0;
    if (at < number.size()) {
        std::string_view digits = number.substr(at + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
            digits.remove_prefix(1);
        }
        for (const char c : digits) {
            // The cap keeps a long row of exponent digits from overflowing; the largest value
            // before capping is 1000009.
            exponent = std::min(exponent * 10 + (c - '0'), 100000L);
        }
        exponent = negative ? -exponent : exponent;
    }
    // 1e400 gives 1 + 400 and overflows; 1e-400 gives 1 - 400 and underflows.
    return place + exponent > 0;
}

double convertDecimal(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) {
        ++at;
    }
    bool negative = false;
    // from_chars accepts neither leading blanks nor a plus sign, so both are passed over before it
    // is called.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    const std::string_view number = leadingNumber(text.substr(at));
    if (number.empty()) {
        return 0.0;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars reports overflow and underflow with the same error and leaves value untouched, so
    // the text itself has to tell them apart.
    if (error == std::errc::result_out_of_range) {
        value = overflows(number) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

// Exactly one of the two pointers is set, and it tells setNumberField which rules apply.
struct NumberField {
    double minimum;
    std::int16_t* integer;  // null for a radius
    double* real;
};

NumberField numberField(MenuItem item) {
    switch (item) {
        case itemSides:
            return {3.0, &spiralParams.sides, nullptr};
        case itemLevels:
            return {1.0, &spiralParams.levels, nullptr};
        case itemLayers:
            return {1.0, &spiralParams.layers, nullptr};
        case itemFrames:
            return {1.0, &spiralParams.frames, nullptr};
        case itemSphereRadius:
            return {0.0, nullptr, &spiralParams.sphereRadius};
        // Every item not named above lands on the cone radius, so callers must pass only items 0
        // to 5.
        default:
            return {0.0, nullptr, &spiralParams.coneRadius};
    }
}

bool radiusFits(double value) {
    // A text such as 1e999 arrives here as infinity and is refused.
    if (!std::isfinite(value)) {
        return false;
    }
    // Room for the largest finite double: 309 digits, the point and two decimals.
    std::array<char, 400> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 2);
    // The point and two decimals take three of the 17 characters, which leaves 14 digits before
    // the point.
    return result.ec == std::errc{} &&
           static_cast<std::size_t>(result.ptr - text.data()) <= radiusTextLimit;
}

char upperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// The index must be an existing row of ColorTable. Index and floats are stored together so that
// they always describe the same color.
void setColor(ColorTarget target, int index) {
    const Rgbf& rgbf = ColorTable[static_cast<std::size_t>(index)].rgbf;
    const auto stored = static_cast<std::int16_t>(index);
    switch (target) {
        case ColorTarget::outer:
            spiralParams.outerColor = stored;
            spiralParams.outerRgbf = rgbf;
            break;
        case ColorTarget::middle:
            spiralParams.middleColor = stored;
            spiralParams.middleRgbf = rgbf;
            break;
        case ColorTarget::inner:
            spiralParams.innerColor = stored;
            spiralParams.innerRgbf = rgbf;
            break;
    }
}

ColorTarget colorTargetOf(MenuItem item) {
    switch (item) {
        case itemMiddleColor:
            return ColorTarget::middle;
        case itemInnerColor:
            return ColorTarget::inner;
        default:
            return ColorTarget::outer;
    }
}

double parseNumber(std::string_view text, double lowerBound) {
    const double value = convertDecimal(text);
    // Text without a number converts to 0.0 and so ends at the bound: "abc" typed for the sides
    // gives 3.
    return value >= lowerBound ? value : lowerBound;
}

bool setNumberField(MenuItem item, std::string_view typed) {
    if (typed.empty()) {
        return false;
    }
    const NumberField field = numberField(item);
    const double value = parseNumber(typed, field.minimum);
    if (field.integer != nullptr) {
        // The fraction is cut before the range test, so 32767.9 is stored as 32767 and 32768 is
        // refused. No lower test is needed, as the minimum has already been applied.
        const double whole = std::trunc(value);
        if (!(whole <= std::numeric_limits<std::int16_t>::max())) {
            return false;
        }
        *field.integer = static_cast<std::int16_t>(whole);
        return true;
    }
    if (!radiusFits(value)) {
        return false;
    }
    *field.real = value;
    return true;
}

void setFileName(std::string_view typed) {
    // An empty entry keeps the present name; "spiral" is cut to "spir" and becomes "SPIR" below.
    if (!typed.empty()) {
        spiralParams.fileName = typed.substr(0, fileNameLimit);
    }
    for (char& c : spiralParams.fileName) {
        c = upperCase(c);
    }
}

}  // namespace torvex
