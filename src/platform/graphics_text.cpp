// Text in the default 8x8 bitmap font.
#include <algorithm>
#include <climits>

#include "platform/font8x8.h"
#include "platform/graphics.h"
#include "platform/surface.h"

namespace platform {
namespace {

// Sets the glyph's pixels in the drawing color and leaves the background
// as it is.
void drawCharacter(long long x, long long y, char character) {
    const Glyph* glyph = glyphFor(character);
    if (glyph == nullptr) {
        return;
    }
    for (int row = 0; row < glyphSize; ++row) {
        const unsigned bits = (*glyph)[static_cast<std::size_t>(row)];
        for (int column = 0; column < glyphSize; ++column) {
            if ((bits & (0x80u >> column)) != 0) {
                plot(x + column, y + row, surface.color);
            }
        }
    }
}

// 64-bit, so that a text starting near the end of the int range does not
// overflow as it advances.
void drawText(long long x, long long y, std::string_view text) {
    noteDrawing();
    for (const char character : text) {
        drawCharacter(x, y, character);
        x += glyphSize;
    }
}

}  // namespace

void moveto(int x, int y) {
    surface.currentX = x;
    surface.currentY = y;
}

// The current position stops at the end of the int range.
void outtext(std::string_view text) {
    drawText(surface.currentX, surface.currentY, text);
    surface.currentX = static_cast<int>(
        std::min<long long>(static_cast<long long>(surface.currentX) + textwidth(text), INT_MAX));
}

void outtextxy(int x, int y, std::string_view text) {
    drawText(x, y, text);
}

int textwidth(std::string_view text) {
    constexpr std::size_t longest = INT_MAX / glyphSize;
    return glyphSize * static_cast<int>(std::min(text.size(), longest));
}
int textheight(std::string_view) {
    return glyphSize;
}

}  // namespace platform
