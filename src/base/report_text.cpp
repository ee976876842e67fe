/*
 * Prepares pieces of text for one-line reports. shownText walks its input from the front, one
 * printable ASCII byte or one decoded UTF-8 character at a time, and copies or escapes each; the
 * helpers above it decide what is well formed and what shows nothing. File kinds and byte counts
 * are worded separately, and nothing is kept between calls.
 */
#include "base/report_text.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <iterator>
#include <optional>

namespace torvex {

namespace {

// A UTF-8 character at the start of text: its code point and length.
struct Utf8Char {
    char32_t code;
    std::size_t length;
};

// Nothing for a byte that starts no well-formed character (a stray
// continuation byte, an overlong form, a surrogate, beyond U+10FFFF, cut
// short).
std::optional<Utf8Char> utf8CharAt(std::string_view text) {
    // The text must hold at least one byte, as byte(0) is read before any length check.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    // C0 and C1 could only start overlong forms, and leads above F4 only codes past U+10FFFF, so
    // neither gets a branch. least is the smallest code that needs the chosen length.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 << 6 | 0x29, which
        // is U+00E9.
        code = code << 6 | (byte(i) & 0x3F);
    }
    // E0 80 80 passes the byte tests but decodes to 0, below the 0x800 that three bytes must
    // reach.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    return Utf8Char{code, length};
}

// Characters that show nothing, or change how what follows shows: C1
// controls, the soft hyphen, zero-width and direction marks and embeddings,
// line and paragraph separators, word joiners, the byte-order mark,
// interlinear annotation marks.
bool invisible(char32_t code) {
    struct Range {
        char32_t first, last;
    };
    constexpr std::array<Range, 10> ranges = {{
        {0x0080, 0x009F},
        {0x00AD, 0x00AD},
        {0x061C, 0x061C},
        {0x180E, 0x180E},
        {0x200B, 0x200F},
        {0x2028, 0x202E},
        {0x2060, 0x206F},
        {0xFEFF, 0xFEFF},
        {0xFFF9, 0xFFFB},
        {0xE0000, 0xE007F},
    }};
    for (const Range& range : ranges) {
        if (code >= range.first && code <= range.last) {
            return true;
        }
    }
    return false;
}

void putEscaped(std::string& out, unsigned char byte) {
    switch (byte) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default: {
            constexpr std::string_view digits = "0123456789abcdef";
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 15];
        }
    }
}

std::string printed(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::string shownText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text.front());
        if (lead >= 0x20 && lead < 0x7F) {
            out += text.front();
            text.remove_prefix(1);
            continue;
        }
        const std::optional<Utf8Char> character =
            lead >= 0x80 ? utf8CharAt(text) : std::optional<Utf8Char>{};
        // A malformed byte is consumed alone, so the byte after it is tried as a fresh start.
        const std::size_t length = character ? character->length : 1;
        if (character && !invisible(character->code)) {
            out += text.substr(0, length);
        } else {
            // An invisible character is escaped byte by byte: U+200B comes out as \xe2\x80\x8b.
            for (std::size_t i = 0; i < length; ++i) {
                putEscaped(out, static_cast<unsigned char>(text[i]));
            }
        }
        text.remove_prefix(length);
    }
    return out;
}

std::string_view fileKind(unsigned mode) {
    // The mask drops the permission bits, which would otherwise keep every case from matching.
    switch (mode & S_IFMT) {
        case S_IFREG:
            return "a regular file";
        case S_IFDIR:
            return "a folder";
        case S_IFCHR:
            return "a character device";
        case S_IFBLK:
            return "a block device";
        case S_IFIFO:
            return "a FIFO";
        case S_IFSOCK:
            return "a socket";
        case S_IFLNK:
            return "a symbolic link";
        default:
            return "not a regular file";
    }
}

std::string formatBytes(std::uint64_t bytes) {
    if (bytes < 1000) {
        return std::to_string(bytes) + " B";
    }
    constexpr const char* units[] = {"kB", "MB", "GB", "TB", "PB", "EB"};
    double value = static_cast<double>(bytes) / 1000.0;
    std::size_t unit = 0;
    // From 999.95 one decimal would print 1000.0, so the next unit takes over: 999950 bytes become
    // 1.00 MB. The last unit has no successor and keeps its value.
    while (value >= 999.95 && unit + 1 < std::size(units)) {
        value /= 1000.0;
        ++unit;
    }
    // Below 9.995 two decimals cannot round up to 10.00: 9994 bytes give 9.99 kB, 9996 give 10.0
    // kB.
    return printed(value < 9.995 ? "%.2f " : "%.1f ", value) + units[unit];
}

}  // namespace torvex
