// A number formatted once and copied into several lines.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "compat/charconv.h"
#include "writers/number_format.h"

namespace torvex {

struct NumberText {
    std::array<char, maxFixedChars> chars;
    std::size_t size = 0;

    std::string_view view() const { return {chars.data(), size}; }
};

inline NumberText fixedText(double value) {
    NumberText text;
    text.size =
        static_cast<std::size_t>(formatFixed6(text.chars.data(), value) - text.chars.data());
    return text;
}

inline NumberText intText(int value) {
    NumberText text;
    text.size = static_cast<std::size_t>(formatInt(text.chars.data(), value) - text.chars.data());
    return text;
}

// The value of a number as it is printed, which is what a reader of the
// file gets.
inline double printedValue(const NumberText& text) {
    double value = 0.0;
    compat::from_chars(text.chars.data(), text.chars.data() + text.size, value);
    return value;
}

}  // namespace torvex
