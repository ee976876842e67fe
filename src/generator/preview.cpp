#include "generator/preview.h"

#include <cstdio>

#include "platform/graphics.h"
#include "ui/menu_layout.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace torvex {

int previewHalfWidth = 0;
int previewHalfHeight = 0;

namespace {

constexpr int counterX = 5;
constexpr int counterY = 10;

struct Pixel {
    int x;
    int y;
};

// Horizontally a plane unit is sceneScale pixels; vertically previewScale,
// which the screen's aspect ratio makes smaller, so circles look round.
// Truncation is toward zero.
Pixel pixelOf(const Vector4& corner) {
    return {static_cast<int>(previewHalfWidth + sceneScale * corner.x),
            static_cast<int>(previewHalfHeight + previewScale * corner.y)};
}

void drawLine(const Vector4& p, const Vector4& q) {
    const Pixel from = pixelOf(p);
    const Pixel to = pixelOf(q);
    platform::line(from.x, from.y, to.x, to.y);
}

// Only a turn about axis 0 or 1 brings the depth into x or y.
bool tilts(const AxisTurn& turn) {
    return turn.axis == 0 || turn.axis == 1;
}

}  // namespace

void preparePreviewArea() {
    const MenuLayout& layout = menuLayout;
    platform::setviewport(layout.previewLeft, layout.previewTop, layout.previewRight,
                          layout.previewBottom, true);
    previewHalfWidth = (layout.previewRight - layout.previewLeft) / 2;
    previewHalfHeight = (layout.previewBottom - layout.previewTop) / 2;
}

void clearPreviewForRun() {
    flipPages();
    platform::setfillstyle(platform::solidFill, platform::black);
    // In viewport coordinates; the clipping leaves the preview area.
    platform::bar(0, 0, screenMaxX, screenMaxY);
}

void beginPreviewFrame(int frameIndex, TextBuffer& nameBuffer) {
    flipPages();
    platform::clearviewport();
    std::snprintf(nameBuffer.data(), nameBuffer.size(), "Count: %d", frameIndex + 1);
    drawText(counterX, counterY, platform::white, nameBuffer.data());
}

void setPreviewLevelColor(int level) {
    platform::setcolor(previewLevelColor(level));
}

void drawPreviewSide(const Vector4& p, const Vector4& q, int layers, const AxisTurn& turn) {
    if (!tilts(turn)) {
        Vector4 from = p;
        Vector4 to = q;
        turnAboutAxis(from, turn);
        turnAboutAxis(to, turn);
        drawLine(from, to);
        return;
    }
    for (int layer = 0; layer < layers; ++layer) {
        Vector4 from = p;
        Vector4 to = q;
        from.z = 0.0 + previewLayerOffset(layer);
        to.z = from.z;
        turnAboutAxis(from, turn);
        turnAboutAxis(to, turn);
        drawLine(from, to);
    }
}

int previewLinesPerSide(int layers, const AxisTurn& turn) {
    return tilts(turn) ? layers : 1;
}

void finishPreview() {
    platform::setviewport(0, 0, screenMaxX, screenMaxY, true);
}

}  // namespace torvex
