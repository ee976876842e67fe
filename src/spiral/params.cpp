/*
 * Turns typed text into parameter values and builds the default set. setNumberField is the
 * forgiving path: it raises low values to the setting's minimum, drops the fraction of a count and
 * leaves the field alone when a value is too large. wholeDecimalNumber is stricter, as it accepts
 * no trailing text, and it applies no bound. A color is stored as an index together with a copy of
 * its table row's floats, and setColor writes both so that they agree.
 */
#include "spiral/params.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "compat/charconv.h"

namespace torvex {

namespace {

// The "%.2lf" text of a radius has to fit the menu's value field, which is as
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
    // "5." and ".5" both count as numbers, while a lone "." has no digit on either side and gives
    // an empty view.
    const std::size_t intEnd = skipDigits(text, 0);
    std::size_t end = intEnd;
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
        std::size_t at = end + 1;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        const std::size_t expEnd = skipDigits(text, at);
        // An exponent counts only with digits behind it; "2e+" reads as 2 and the rest is left
        // over.
        if (expEnd > at) {
            end = expEnd;
        }
    }
    return text.substr(0, end);
}

// Whether a number too far out of range overflows (rather than underflows):
// the place of its first significant digit decides.
bool overflows(std::string_view number) {
    // place is the decimal position of the first significant digit: 3 for 123, 0 for 0.5, -2 for
    // 0.001. With the exponent added, 123e400 yields 403 and overflows, while 1e-400 yields -399
    // and does not. The sum only has to be right far from zero, as convertDecimal asks only about
    // numbers outside the range of a double.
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
            // The cap keeps a long run of exponent digits from overflowing the long.
            exponent = std::min(exponent * 10 + (c - '0'), 100000L);
        }
        exponent = negative ? -exponent : exponent;
    }
    return place + exponent > 0;
}

double convertDecimal(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) {
        ++at;
    }
    // The sign is taken off here because from_chars accepts no leading plus.
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    const std::string_view number = leadingNumber(text.substr(at));
    if (number.empty()) {
        return 0.0;
    }
    double value = 0.0;
    const auto [end, error] =
        compat::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        value = overflows(number) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

// Points to the one field a setting is stored in; exactly one of the two pointers is set, and
// integer tells which.
struct NumberField {
    std::int16_t* integer;  // null for a radius
    double* real;
};

NumberField numberField(SpiralParams& p, NumberSetting setting) {
    switch (setting) {
        case sidesSetting:
            return {&p.sides, nullptr};
        case levelsSetting:
            return {&p.levels, nullptr};
        case layersSetting:
            return {&p.layers, nullptr};
        case framesSetting:
            return {&p.frames, nullptr};
        case sphereRadiusSetting:
            return {nullptr, &p.sphereRadius};
        case coneRadiusSetting:
            break;
    }
    return {nullptr, &p.coneRadius};
}

char upperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// The table has to be filled before setColor copies rows out of it. Counts, radii, rotation and
// output come from the member defaults.
SpiralParams defaultSettings() {
    fillColorTable();
    SpiralParams params;
    setColor(params, ColorTarget::outer, defaultOuterColor);
    setColor(params, ColorTarget::inner, defaultInnerColor);
    setColor(params, ColorTarget::middle, defaultMiddleColor);
    params.fileName = defaultFileName;
    return params;
}

void setColor(SpiralParams& params, ColorTarget target, int index) {
    // index must be a row of ColorTable; findColor gives -1 for no match, which callers have to
    // sort out first.
    const Rgbf& rgbf = ColorTable[static_cast<std::size_t>(index)].rgbf;
    const auto stored = static_cast<std::int16_t>(index);
    switch (target) {
        case ColorTarget::outer:
            params.outerColor = stored;
            params.outerRgbf = rgbf;
            break;
        case ColorTarget::middle:
            params.middleColor = stored;
            params.middleRgbf = rgbf;
            break;
        case ColorTarget::inner:
            params.innerColor = stored;
            params.innerRgbf = rgbf;
            break;
    }
}

NumberRule numberRule(NumberSetting setting) {
    switch (setting) {
        case sidesSetting:
            return {3.0, true};
        case levelsSetting:
        case layersSetting:
        case framesSetting:
            return {1.0, true};
        case sphereRadiusSetting:
        case coneRadiusSetting:
            break;
    }
    return {0.0, false};
}

bool radiusFits(double value) {
    if (!std::isfinite(value)) {
        return false;
    }
    // The longest finite double has 309 digits before the point, so 400 characters hold any value
    // with two decimals.
    std::array<char, 400> text{};
    const auto result = compat::to_chars(text.data(), text.data() + text.size(), value,
                                         std::chars_format::fixed, 2);
    // The widest accepted text is 14 digits, the point and two decimals, 17 characters;
    // 100000000000000.00 has 18 and is refused.
    return result.ec == std::errc{} &&
           static_cast<std::size_t>(result.ptr - text.data()) <= radiusTextLimit;
}

double parseNumber(std::string_view text, double lowerBound) {
    const double value = convertDecimal(text);
    // Text without a number counts as 0, so "abc" typed for sides becomes 3.
    return value >= lowerBound ? value : lowerBound;
}

std::optional<double> wholeDecimalNumber(std::string_view text) {
    // The sign's length is added back before the sizes are compared: "-12" gives 2 + 1 = 3 and
    // matches, "12x" gives 2 against 3 and does not.
    const std::size_t signLength = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (leadingNumber(text.substr(signLength)).size() + signLength != text.size()) {
        return std::nullopt;
    }
    return convertDecimal(text);
}

bool setNumberField(SpiralParams& params, NumberSetting setting, std::string_view typed) {
    if (typed.empty()) {
        return false;
    }
    const NumberField field = numberField(params, setting);
    const double value = parseNumber(typed, numberRule(setting).minimum);
    if (field.integer != nullptr) {
        const double whole = std::trunc(value);
        // Checked before the cast, since 40000 or infinity has no 16-bit value. The fraction is
        // already gone, so "7.9" is stored as 7.
        if (!(whole <= largestCount)) {
            return false;
        }
        *field.integer = static_cast<std::int16_t>(whole);
        return true;
    }
    if (!radiusFits(value)) {
        return false;
    }
    // A typed "-0" is the radius 0, not a negative zero shown as "-0.00".
    *field.real = value == 0.0 ? 0.0 : value;
    return true;
}

bool usableFileName(std::string_view name) {
    // The empty test stands first because front and back need at least one character.
    return !name.empty() && name.size() <= fileNameLimit &&
           name.find('/') == std::string_view::npos &&
           name.find_first_not_of('.') != std::string_view::npos && name.front() != ' ' &&
           name.back() != ' ';
}

void setFileName(SpiralParams& params, std::string_view typed) {
    // The cut comes before the test, so "ABC DE" is judged as "ABC " and refused for its final
    // blank.
    if (const std::string_view name = typed.substr(0, fileNameLimit); usableFileName(name)) {
        params.fileName = name;
    }
    params.fileName = upperCased(params.fileName);
}

std::string upperCased(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        c = upperCase(c);
    }
    return upper;
}

}  // namespace torvex
