/*
 * Appends JSON to one string, front to back. A stack with one flag per open object or array, and a
 * flag for a name still waiting for its value, decide where commas go. Nesting is not checked:
 * each end call needs its own begin still open, and each key needs one value after it.
 */
#include "gltf/json_text.h"

#include <array>
#include <cmath>

#include "compat/charconv.h"

namespace torvex::gltf {

void JsonText::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // Outside every object and array there is no flag to read. Inside an object, the first name
    // finds true and clears it, its value takes the afterKey_ path, and the second name finds
    // false and gets the comma.
    if (!empty_.empty()) {
        if (!empty_.back()) {
            text_ += ',';
        }
        empty_.back() = false;
    }
}

void JsonText::beginObject() {
    // Must come before the push, as the comma belongs to the enclosing object or array.
    separate();
    text_ += '{';
    empty_.push_back(true);
}

void JsonText::endObject() {
    text_ += '}';
    empty_.pop_back();
}

void JsonText::beginArray() {
    separate();
    text_ += '[';
    empty_.push_back(true);
}

void JsonText::endArray() {
    text_ += ']';
    empty_.pop_back();
}

void JsonText::key(std::string_view name) {
    string(name);
    text_ += ':';
    // Set only after string(), whose own separate() would otherwise use it up and drop the comma
    // before the name.
    afterKey_ = true;
}

void JsonText::number(double value) {
    separate();
    // JSON has no text for these, and no negative zero worth keeping.
    if (!std::isfinite(value) || value == 0.0) {
        text_ += '0';
        return;
    }
    std::array<char, 32> digits{};
    // The shortest text of a double has at most 24 characters, so 32 always hold it.
    const auto end = compat::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    text_.append(digits.data(), end);
}

void JsonText::integer(std::int64_t value) {
    separate();
    text_ += std::to_string(value);
}

void JsonText::integer(std::size_t value) {
    separate();
    text_ += std::to_string(value);
}

void JsonText::string(std::string_view text) {
    separate();
    text_ += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            text_ += '\\';
            text_ += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr std::string_view hex = "0123456789abcdef";
            text_ += "\\u00";
            text_ += hex[static_cast<unsigned char>(c) >> 4];
            text_ += hex[static_cast<unsigned char>(c) & 0xf];
        } else {
            text_ += c;
        }
    }
    text_ += '"';
}

void JsonText::array(std::initializer_list<double> values) {
    doubles(std::span<const double>(values.begin(), values.size()));
}

void JsonText::doubles(std::span<const double> values) {
    beginArray();
    for (const double value : values) {
        number(value);
    }
    endArray();
}

void JsonText::floats(std::span<const float> values) {
    beginArray();
    for (const float value : values) {
        number(static_cast<double>(value));
    }
    endArray();
}

}  // namespace torvex::gltf
