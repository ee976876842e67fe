#include "ui/text.h"

#include <array>
#include <cstdio>

#include "platform/graphics.h"

namespace torvex {

namespace {

// Each number routine formats into its own buffer, reused on every call.
std::array<char, 80> intText{};
std::array<char, 80> realText{};

}  // namespace

void drawText(int x, int y, int color, std::string_view text) {
    const int savedColor = platform::getcolor();
    platform::setcolor(color);
    platform::outtextxy(x, y, text);
    platform::setcolor(savedColor);
}

void drawInt(int x, int y, int color, int value) {
    std::snprintf(intText.data(), intText.size(), "%d", value);
    drawText(x, y, color, intText.data());
}

void drawReal(int x, int y, int color, double value) {
    std::snprintf(realText.data(), realText.size(), "%.2f", value);
    drawText(x, y, color, realText.data());
}

}  // namespace torvex
