// Lines, rectangles, bars, circles and filled ellipses.
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "platform/surface.h"

namespace platform {
namespace {

// Bresenham from the end with the smaller x (the smaller y on a vertical
// line), so a segment sets the same pixels whichever end it is given from.
template <typename SetPixel>
void walkSegment(int x1, int y1, int x2, int y2, SetPixel&& set) {
    if (x1 > x2 || (x1 == x2 && y1 > y2)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int dx = x2 - x1;
    const int dy = std::abs(y2 - y1);
    const int stepY = y1 < y2 ? 1 : -1;
    int x = x1;
    int y = y1;
    if (dx >= dy) {
        int error = 2 * dy - dx;
        for (int i = 0; i <= dx; ++i) {
            set(x, y);
            if (error > 0) {
                y += stepY;
                error -= 2 * dx;
            }
            error += 2 * dy;
            ++x;
        }
    } else {
        int error = 2 * dx - dy;
        for (int i = 0; i <= dy; ++i) {
            set(x, y);
            if (error > 0) {
                ++x;
                error -= 2 * dy;
            }
            error += 2 * dx;
            y += stepY;
        }
    }
}

// A segment wholly inside the clip rectangle, as the preview's mostly are,
// is drawn without testing every pixel; one wholly outside not at all.
void drawSegment(int x1, int y1, int x2, int y2, int color) {
    if (y1 == y2) {
        horizontalSpan(x1, x2, y1, color);
        return;
    }
    const ScreenRect& c = surface.clipRect;
    const int left = surface.viewport.left + std::min(x1, x2);
    const int right = surface.viewport.left + std::max(x1, x2);
    const int top = surface.viewport.top + std::min(y1, y2);
    const int bottom = surface.viewport.top + std::max(y1, y2);
    if (right < c.left || left > c.right || bottom < c.top || top > c.bottom) {
        return;
    }
    if (left >= c.left && right <= c.right && top >= c.top && bottom <= c.bottom) {
        std::uint8_t* origin =
            drawingPageData() + surface.viewport.top * screenWidth + surface.viewport.left;
        const auto value = static_cast<std::uint8_t>(color & 15);
        walkSegment(x1, y1, x2, y2, [&](int x, int y) { origin[y * screenWidth + x] = value; });
        return;
    }
    walkSegment(x1, y1, x2, y2, [&](int x, int y) { plot(x, y, color); });
}

// The points of the first quadrant of an axis-aligned ellipse by the
// midpoint method, from (0, ry) round to (rx, 0); the other quadrants are
// their mirror images.  halfWidths[y] gets the largest x on row y.  The
// buffers are kept from call to call, so drawing the ball cursor over and
// over allocates nothing.
using QuadrantPoints = std::vector<std::pair<int, int>>;

const QuadrantPoints& quadrantPoints(int rx, int ry, std::vector<int>& halfWidths) {
    static QuadrantPoints points;
    points.clear();
    halfWidths.assign(static_cast<std::size_t>(ry) + 1, 0);
    auto add = [&](int x, int y) {
        points.emplace_back(x, y);
        auto& width = halfWidths[static_cast<std::size_t>(y)];
        width = std::max(width, x);
    };
    if (rx == 0 || ry == 0) {
        for (int x = 0; x <= rx; ++x) {
            add(x, 0);
        }
        for (int y = 0; y <= ry; ++y) {
            add(0, y);
        }
        return points;
    }
    const long long a2 = static_cast<long long>(rx) * rx;
    const long long b2 = static_cast<long long>(ry) * ry;
    long long x = 0;
    long long y = ry;
    // Region 1: the slope is shallower than -1, step in x.
    long long d1 = 4 * b2 - 4 * a2 * ry + a2;
    while (b2 * x <= a2 * y) {
        add(static_cast<int>(x), static_cast<int>(y));
        if (d1 < 0) {
            d1 += 4 * b2 * (2 * x + 3);
        } else {
            d1 += 4 * b2 * (2 * x + 3) - 8 * a2 * (y - 1);
            --y;
        }
        ++x;
    }
    // Region 2: steeper, step in y.
    long long d2 = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
    while (y >= 0) {
        add(static_cast<int>(x), static_cast<int>(y));
        if (d2 > 0) {
            d2 += 4 * a2 * (3 - 2 * y);
        } else {
            d2 += 8 * b2 * (x + 1) + 4 * a2 * (3 - 2 * y);
            ++x;
        }
        --y;
    }
    return points;
}

void drawRim(int cx, int cy, const QuadrantPoints& points, int color) {
    for (const auto& [x, y] : points) {
        plot(cx + x, cy + y, color);
        plot(cx - x, cy + y, color);
        plot(cx + x, cy - y, color);
        plot(cx - x, cy - y, color);
    }
}

int fillColor() {
    return surface.fill.pattern == emptyFill ? black : surface.fill.color;
}

}  // namespace

void line(int x1, int y1, int x2, int y2) {
    noteDrawing();
    drawSegment(x1, y1, x2, y2, surface.color);
}

void rectangle(int left, int top, int right, int bottom) {
    noteDrawing();
    drawSegment(left, top, right, top, surface.color);
    drawSegment(right, top, right, bottom, surface.color);
    drawSegment(right, bottom, left, bottom, surface.color);
    drawSegment(left, bottom, left, top, surface.color);
}

void bar(int left, int top, int right, int bottom) {
    noteDrawing();
    const int color = fillColor();
    for (int y = std::min(top, bottom); y <= std::max(top, bottom); ++y) {
        horizontalSpan(left, right, y, color);
    }
}

void circle(int x, int y, int radius) {
    noteDrawing();
    if (radius < 0) {
        return;
    }
    static std::vector<int> halfWidths;
    drawRim(x, y, quadrantPoints(radius, radius, halfWidths), surface.color);
}

void fillellipse(int x, int y, int xRadius, int yRadius) {
    noteDrawing();
    if (xRadius < 0 || yRadius < 0) {
        return;
    }
    static std::vector<int> halfWidths;
    const QuadrantPoints& points = quadrantPoints(xRadius, yRadius, halfWidths);
    const int color = fillColor();
    for (int row = 0; row <= yRadius; ++row) {
        const int half = halfWidths[static_cast<std::size_t>(row)];
        horizontalSpan(x - half, x + half, y - row, color);
        horizontalSpan(x - half, x + half, y + row, color);
    }
    drawRim(x, y, points, surface.color);
}

}  // namespace platform
