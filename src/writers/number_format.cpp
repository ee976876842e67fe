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

// The whole part of a scene coordinate has at most three digits.
char* putWhole(char* out, std::uint64_t value) {
    if (value < 10) {
        *out = static_cast<char>('0' + value);
        return out + 1;
    }
    if (value < 100) {
        putPair(out, value);
        return out + 2;
    }
    if (value < 1000) {
        *out = static_cast<char>('0' + value / 100);
        putPair(out + 1, value % 100);
        return out + 3;
    }
    return std::to_chars(out, out + 20, value).ptr;
}

// significand × 2^exponent × 10^6, rounded to an integer, half to even.
// Exact: 10^6 is 15625 × 2^6, and the product of the significand (< 2^53)
// and 15625 (< 2^14) is held as two 64-bit halves, so the shift keeps the
// discarded bits for the rounding.  Plain 64-bit arithmetic, which
// WebAssembly does natively and 128-bit arithmetic it does not.
std::uint64_t scaledMillionths(std::uint64_t significand, int exponent) {
    const unsigned shift = static_cast<unsigned>(-exponent) - 6;       // at least 3
    const std::uint64_t highPart = (significand >> 32) * 15625;        // < 2^35
    const std::uint64_t lowPart = (significand & 0xffffffff) * 15625;  // < 2^46
    const std::uint64_t low = (highPart << 32) + lowPart;
    const std::uint64_t high = (highPart >> 32) + (low < lowPart ? 1 : 0);  // < 2^3
    if (shift >= 68) {
        return 0;  // the product, under 2^67, is under one half
    }
    std::uint64_t whole = 0;
    bool above = false;    // the discarded bits are more than one half
    bool halfway = false;  // they are one half exactly
    if (shift < 64) {
        whole = (low >> shift) | (high << (64 - shift));
        const std::uint64_t rest = low & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        above = rest > half;
        halfway = rest == half;
    } else {
        const unsigned highShift = shift - 64;
        whole = high >> highShift;
        const std::uint64_t restHigh = high & ((std::uint64_t{1} << highShift) - 1);
        const std::uint64_t halfHigh = highShift == 0 ? 0 : std::uint64_t{1} << (highShift - 1);
        const std::uint64_t halfLow = highShift == 0 ? std::uint64_t{1} << 63 : 0;
        above = restHigh > halfHigh || (restHigh == halfHigh && low > halfLow);
        halfway = restHigh == halfHigh && low == halfLow;
    }
    if (above || (halfway && (whole & 1) != 0)) {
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
    out = putWhole(out, scaled / million);
    *out++ = '.';
    return putSixDigits(out, scaled % million);
}

char* formatInt(char* out, int value) {
    return std::to_chars(out, out + maxIntChars, value).ptr;
}

}  // namespace torvex
