// Lines, rectangles, bars, circles and filled ellipses.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "platform/surface.h"

namespace platform {
namespace {

// Rounds n / d up, for d > 0.
constexpr long long divideUp(__int128 n, long long d) {
    const __int128 q = n / d;
    return static_cast<long long>(q * d < n ? q + 1 : q);
}

// Bresenham from the end with the smaller x (the smaller y on a vertical
// line), so a segment sets the same pixels whichever end it is given from.
// Only the steps whose major coordinate lies inside the window (the clip
// rectangle in viewport coordinates) are walked.  A step's minor offset
// has a closed form, ceil((2bi - a) / 2a) after i steps along a major
// extent a with minor extent b, so the walk can start at the window's edge
// in exactly the state it would have reached, and a segment with far-off
// ends costs no more than its part on the screen.
template <typename SetPixel>
void walkSegment(long long x1, long long y1, long long x2, long long y2, const ScreenRect& window,
                 SetPixel&& set) {
    if (x1 > x2 || (x1 == x2 && y1 > y2)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const long long dx = x2 - x1;
    const long long dy = y2 > y1 ? y2 - y1 : y1 - y2;
    const long long stepY = y1 < y2 ? 1 : -1;
    const bool alongX = dx >= dy;
    const long long major = alongX ? dx : dy;
    const long long minor = alongX ? dy : dx;
    // The steps i in [first, last] put the major coordinate in the window.
    long long first = 0;
    long long last = major;
    if (alongX) {
        first = std::max(first, window.left - x1);
        last = std::min(last, window.right - x1);
    } else if (stepY > 0) {
        first = std::max(first, window.top - y1);
        last = std::min(last, window.bottom - y1);
    } else {
        first = std::max(first, y1 - window.bottom);
        last = std::min(last, y1 - window.top);
    }
    if (first > last) {
        return;
    }
    // A walk from the segment's start, the usual case, needs no division.
    long long offset = 0;
    long long error = 2 * minor - major;
    if (first > 0) {
        offset = divideUp(__int128{2} * minor * first - major, 2 * major);
        // The error term lies between -2 * major and 2 * minor; only the
        // terms it is made of need the wide type.
        error = static_cast<long long>(__int128{2} * minor * (first + 1) - major -
                                       __int128{2} * major * offset);
    }
    if (alongX) {
        for (long long i = first; i <= last; ++i) {
            set(x1 + i, y1 + stepY * offset);
            if (error > 0) {
                ++offset;
                error -= 2 * major;
            }
            error += 2 * minor;
        }
    } else {
        for (long long i = first; i <= last; ++i) {
            set(x1 + offset, y1 + stepY * i);
            if (error > 0) {
                ++offset;
                error -= 2 * major;
            }
            error += 2 * minor;
        }
    }
}

// A segment wholly inside the clip rectangle, as the preview's mostly are,
// is drawn without testing every pixel; one wholly outside not at all.
void drawSegment(long long x1, long long y1, long long x2, long long y2, int color) {
    if (y1 == y2) {
        horizontalSpan(x1, x2, y1, color);
        return;
    }
    const ScreenRect& c = surface.clipRect;
    const ScreenRect& v = surface.viewport;
    const long long left = v.left + std::min(x1, x2);
    const long long right = v.left + std::max(x1, x2);
    const long long top = v.top + std::min(y1, y2);
    const long long bottom = v.top + std::max(y1, y2);
    if (right < c.left || left > c.right || bottom < c.top || top > c.bottom) {
        return;
    }
    // The clip rectangle in viewport coordinates.
    const ScreenRect window{c.left - v.left, c.top - v.top, c.right - v.left, c.bottom - v.top};
    if (left >= c.left && right <= c.right && top >= c.top && bottom <= c.bottom) {
        std::uint8_t* origin = drawingPageData() + v.top * screenWidth + v.left;
        const auto value = static_cast<std::uint8_t>(color & 15);
        walkSegment(x1, y1, x2, y2, window,
                    [&](long long x, long long y) { origin[y * screenWidth + x] = value; });
        return;
    }
    walkSegment(x1, y1, x2, y2, window, [&](long long x, long long y) { plot(x, y, color); });
}

// The midpoint method's terms grow with the fourth power of the radius;
// up to this radius, the largest a 16-bit coordinate holds, they fit 64
// bits.  Larger circles and ellipses are not drawn.
constexpr int largestRadius = 32767;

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

void drawRim(long long cx, long long cy, const QuadrantPoints& points, int color) {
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

// Any int coordinates will do: a segment costs only its steps across the
// clip rectangle, and nothing overflows.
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
    // Only the rows the clip rectangle keeps.
    const long long first =
        std::max<long long>(std::min(top, bottom), surface.clipRect.top - surface.viewport.top);
    const long long last =
        std::min<long long>(std::max(top, bottom), surface.clipRect.bottom - surface.viewport.top);
    for (long long y = first; y <= last; ++y) {
        horizontalSpan(left, right, y, color);
    }
}

void circle(int x, int y, int radius) {
    noteDrawing();
    if (radius < 0 || radius > largestRadius) {
        return;
    }
    static std::vector<int> halfWidths;
    drawRim(x, y, quadrantPoints(radius, radius, halfWidths), surface.color);
}

void fillellipse(int x, int y, int xRadius, int yRadius) {
    noteDrawing();
    if (xRadius < 0 || yRadius < 0 || xRadius > largestRadius || yRadius > largestRadius) {
        return;
    }
    static std::vector<int> halfWidths;
    const QuadrantPoints& points = quadrantPoints(xRadius, yRadius, halfWidths);
    const int color = fillColor();
    const long long cx = x;
    const long long cy = y;
    for (int row = 0; row <= yRadius; ++row) {
        const int half = halfWidths[static_cast<std::size_t>(row)];
        horizontalSpan(cx - half, cx + half, cy - row, color);
        horizontalSpan(cx - half, cx + half, cy + row, color);
    }
    drawRim(cx, cy, points, surface.color);
}

}  // namespace platform
