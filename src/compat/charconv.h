// The number conversions of <charconv> and std::bit_cast, whatever the C++
// library.  Where the library has them (the native builds) these are the
// standard functions themselves.  The browser build's library (libc++ 13)
// lacks bit_cast and the floating-point to_chars and from_chars; there they
// come from the compiler's builtin and from the C library, whose printf and
// strtod are exact too, so the texts and values are the same.
#pragma once

#include <bit>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

namespace compat {

// The floating-point conversions through the C library.  Both builds have
// them, so the native tests can hold them against the standard ones.  The
// program never changes the locale: the C library reads and prints in the
// "C" locale.
namespace clib {

// As std::to_chars(first, last, value, format, precision).
inline std::to_chars_result to_chars(char* first, char* last, double value,
                                     std::chars_format format, int precision) {
    const char* pattern = format == std::chars_format::scientific ? "%.*e"
                          : format == std::chars_format::fixed    ? "%.*f"
                                                                  : "%.*g";
    const int length = std::snprintf(nullptr, 0, pattern, precision, value);
    if (length < 0 || length > last - first) {
        return {last, std::errc::value_too_large};
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');  // room for snprintf's zero
    std::snprintf(text.data(), text.size(), pattern, precision, value);
    std::memcpy(first, text.data(), static_cast<std::size_t>(length));
    return {first + length, std::errc{}};
}

// The fewest significant digits that read back as value (finite, not
// zero).  A normal double's 15 digits read back when some decimal of at
// most 15 digits does, and are then that decimal with zeros after it
// (DBL_DIG); else its 16 digits may, and its 17 always do.  So two or
// three conversions find them; a subnormal double, with fewer bits, has
// its counts tried one by one.
inline int fewestDigits(double value) {
    char text[32];
    const auto readsBack = [&](int digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
        return std::strtod(text, nullptr) == value;
    };
    if (std::fabs(value) < DBL_MIN) {
        int digits = 1;
        while (digits < 17 && !readsBack(digits)) {
            ++digits;
        }
        return digits;
    }
    if (readsBack(15)) {
        // d.dddddddddddddde±XX: its digits but the zeros at their end.
        const std::string_view mantissa(text + (text[0] == '-' ? 1 : 0));
        const std::size_t lastDigit = mantissa.substr(0, mantissa.find('e')).find_last_not_of("0.");
        return lastDigit == 0 ? 1 : static_cast<int>(lastDigit);
    }
    return readsBack(16) ? 16 : 17;
}

// As std::to_chars(first, last, value): the fewest digits that read back
// as value, in fixed or scientific notation, whichever is shorter (fixed
// when they are as long).
inline std::to_chars_result to_chars(char* first, char* last, double value) {
    std::string text;
    if (!std::isfinite(value) || value == 0.0) {
        text = value == 0.0 ? (std::signbit(value) ? "-0" : "0")
                            : std::string(std::isnan(value) ? "nan" : "inf");
        if (!std::isfinite(value) && std::signbit(value)) {
            text.insert(0, 1, '-');
        }
    } else {
        char scientific[32];
        std::snprintf(scientific, sizeof scientific, "%.*e", fewestDigits(value) - 1, value);
        // [-]d[.ddd]e±XX; fixed notation takes as many decimals (none for a
        // large number, which then shows all its digits, as printf does).
        const std::string_view printed = scientific;
        const std::size_t e = printed.find('e');
        const bool point = printed.substr(0, e).find('.') != std::string_view::npos;
        const auto digits = static_cast<int>(e) - (printed[0] == '-' ? 1 : 0) - (point ? 1 : 0);
        const int exponent = std::atoi(scientific + e + 1);
        const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
        const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
        std::string fixed(static_cast<std::size_t>(length) + 1, '\0');
        std::snprintf(fixed.data(), fixed.size(), "%.*f", decimals, value);
        fixed.pop_back();
        text = fixed.size() <= printed.size() ? fixed : std::string(printed);
    }
    if (text.size() > static_cast<std::size_t>(last - first)) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

// As std::from_chars reads a decimal number: no leading blanks or plus
// sign; a value beyond the range of a double (infinite or zero after
// rounding) is out of range and leaves value as it was.  A hexadecimal
// text is read as strtod reads it; the program reads decimal numbers only.
inline std::from_chars_result from_chars(const char* first, const char* last, double& value) {
    if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r')) {
        return {first, std::errc::invalid_argument};
    }
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(text.c_str(), &end);
    const auto used = end - text.c_str();
    if (used == 0) {
        return {first, std::errc::invalid_argument};
    }
    if (errno == ERANGE && (std::isinf(read) || read == 0.0)) {
        return {first + used, std::errc::result_out_of_range};
    }
    value = read;
    return {first + used, std::errc{}};
}

}  // namespace clib

#if defined(__cpp_lib_bit_cast)
using std::bit_cast;
#else
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

using std::from_chars;  // the integer overloads, and the floating ones where they exist
using std::to_chars;
#if !defined(__cpp_lib_to_chars)
using clib::from_chars;
using clib::to_chars;
#endif

}  // namespace compat
