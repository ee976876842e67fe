/*
 * Builds file names in a buffer supplied by the caller, appending base name, frame number and
 * extension in turn. The returned views point into that buffer, so the next name built there
 * overwrites them.
 */
#include "writers/file_naming.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace torvex {

namespace {

// Appends to the zero-terminated text in the buffer, cutting what would
// not fit.
struct NameBuilder {
    TextBuffer& buffer;
    std::size_t length = 0;

    void add(std::string_view text) {
        // One byte is kept for the terminating zero, so length never exceeds size - 1 and the
        // subtraction cannot wrap.
        const std::size_t room = buffer.size() - 1 - length;
        const std::size_t count = std::min(room, text.size());
        std::copy_n(text.data(), count, buffer.data() + length);
        length += count;
        buffer[length] = '\0';
    }

    std::string_view text() const { return {buffer.data(), length}; }
};

}  // namespace

std::string_view setupNameWith(TextBuffer& nameBuffer, std::string_view baseName,
                               std::string_view extension) {
    NameBuilder name{nameBuffer};
    name.add(baseName);
    name.add(extension);
    return name.text();
}

std::string_view frameNameWith(TextBuffer& nameBuffer, std::string_view baseName, int frame,
                               std::string_view extension) {
    NameBuilder name{nameBuffer};
    name.add(baseName);
    // Frame 7 becomes 007, 42 becomes 042 and 1000 stays as it is; a negative number gets no
    // zeros.
    if (frame >= 0 && frame <= 9) {
        name.add("00");
    } else if (frame >= 10 && frame <= 99) {
        name.add("0");
    }
    // The longest 32-bit value, -2147483648, takes 11 characters, so the conversion always has
    // room.
    std::array<char, 12> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), frame).ptr;
    name.add({digits.data(), static_cast<std::size_t>(end - digits.data())});
    name.add(extension);
    return name.text();
}

}  // namespace torvex
