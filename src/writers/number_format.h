// Numbers exactly as "%.6lf" and "%d" print them in the C locale, whatever
// the locale, without going through printf.
#pragma once

#include <cstddef>

namespace torvex {

// The longest "%.6lf" text: sign, 309 integer digits, point, six decimals.
constexpr std::size_t maxFixedChars = 1 + 309 + 1 + 6;
constexpr std::size_t maxIntChars = 11;

// Each writes the text at out (no terminating zero) and returns its end.
char* formatFixed6(char* out, double value);
char* formatInt(char* out, int value);

}  // namespace torvex
