// The default 8x8 bitmap font of the surface.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

constexpr int glyphSize = 8;
constexpr int firstGlyph = 32;  // space
constexpr int lastGlyph = 126;  // tilde
constexpr int fontGlyphCount = lastGlyph - firstGlyph + 1;

// Eight rows, top first; bit 7 of a row is its leftmost pixel.
using Glyph = std::array<std::uint8_t, glyphSize>;

extern const std::array<Glyph, fontGlyphCount> font8x8;

// Characters outside printable ASCII have no glyph and draw nothing.
inline const Glyph* glyphFor(char character) {
    const int code = static_cast<unsigned char>(character);
    if (code < firstGlyph || code > lastGlyph) {
        return nullptr;
    }
    return &font8x8[static_cast<std::size_t>(code - firstGlyph)];
}

}  // namespace platform
