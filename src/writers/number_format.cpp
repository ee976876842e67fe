#include "writers/number_format.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "compat/charconv.h"

namespace torvex {

namespace {

constexpr std::uint64_t million = 1000000;

// Below 2^44, value × 10^6 rounded fits 64 bits; such a double has a binary
// exponent (of its 53-bit integer significand) of at most -9.
constexpr int largestFastExponent = -9;

constexpr std::array<char, 200> digitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

void putPair(char* out, std::uint64_t pair) {
    std::memcpy(out, &digitPairs[2 * pair], 2);
}

char* putSixDigits(char* out, std::uint64_t value) {
    putPair(out, value / 10000);
    putPair(out + 2, value / 100 % 100);
    putPair(out + 4, value % 100);
    return out + 6;
}

// significand × 2^exponent × 10^6, rounded to an integer, half to even.
// Exact: the product of the significand (< 2^53) and 10^6 (< 2^20) fits
// 128 bits, and the shift keeps the discarded bits for the rounding.
std::uint64_t scaledMillionths(std::uint64_t significand, int exponent) {
    const unsigned shift = static_cast<unsigned>(-exponent);
    if (shift >= 128) {
        return 0;  // below 2^-74 × 2^73: far under one half
    }
    using U128 = unsigned __int128;
    const U128 product = static_cast<U128>(significand) * million;
    const U128 one = 1;
    std::uint64_t whole = static_cast<std::uint64_t>(product >> shift);
    const U128 rest = product & ((one << shift) - 1);
    const U128 half = one << (shift - 1);
    if (rest > half || (rest == half && (whole & 1) != 0)) {
        ++whole;
    }
    return whole;
}

}  // namespace

char* formatFixed6(char* out, double value) {
    const auto bits = compat::bit_cast<std::uint64_t>(value);
    const auto biased = static_cast<int>(bits >> 52 & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t significand = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
    const int exponent = (biased == 0 ? 1 : biased) - 1075;
    if (biased == 0x7ff || exponent > largestFastExponent) {
        return compat::to_chars(out, out + maxFixedChars, value, std::chars_format::fixed, 6).ptr;
    }
    // The sign shows even when the value rounds to zero, as in "-0.000000".
    if ((bits >> 63) != 0) {
        *out++ = '-';
    }
    const std::uint64_t scaled = scaledMillionths(significand, exponent);
    out = std::to_chars(out, out + 20, scaled / million).ptr;
    *out++ = '.';
    return putSixDigits(out, scaled % million);
}

char* formatInt(char* out, int value) {
    return std::to_chars(out, out + maxIntChars, value).ptr;
}

}  // namespace torvex
