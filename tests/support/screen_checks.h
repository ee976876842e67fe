// Looking at a captured page: the menu's ball, plain areas, texts as the
// 8x8 font draws them, and areas compared with another capture or with a
// page drawn on this process's own surface.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "frontends/headless/session.h"
#include "platform/graphics.h"
#include "platform/surface.h"
#include "support/menu_figures.h"

namespace torvex::testing {

// The centre of the menu's ball, a red disc in a yellow ring of radius 5.
// The disc's rim takes whatever drawing color was current, so only its
// inside is red.
inline std::optional<Point> ballAt(const headless::Capture& screen) {
    for (int y = 5; y < 345; ++y) {
        for (int x = 5; x < 635; ++x) {
            const auto is = [&](int dx, int dy, int color) {
                return screen.at(x + dx, y + dy) == color;
            };
            if (is(0, 0, platform::red) && is(3, 0, platform::red) && is(-3, 0, platform::red) &&
                is(0, 3, platform::red) && is(0, -3, platform::red) && is(5, 0, platform::yellow) &&
                is(-5, 0, platform::yellow) && is(0, 5, platform::yellow) &&
                is(0, -5, platform::yellow)) {
                return Point{x, y};
            }
        }
    }
    return std::nullopt;
}

// Whether the ball's red centre and three points of its yellow ring stand
// around (x, y).
inline bool ballAt(const headless::Capture& screen, int x, int y) {
    return screen.at(x, y) == platform::red && screen.at(x + 5, y) == platform::yellow &&
           screen.at(x - 5, y) == platform::yellow && screen.at(x, y + 5) == platform::yellow;
}

// Whether every pixel of the rectangle has the color.
inline ::testing::AssertionResult allOf(const headless::Capture& screen, Rect r, int color) {
    for (int y = r.top; y <= r.bottom; ++y) {
        for (int x = r.left; x <= r.right; ++x) {
            if (screen.at(x, y) != color) {
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                                     << int{screen.at(x, y)} << ", not " << color;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult allOf(const headless::Capture& screen, int left, int top,
                                        int right, int bottom, int color) {
    return allOf(screen, Rect{left, top, right, bottom}, color);
}

// Whether two screens agree on the rectangle.
inline ::testing::AssertionResult sameArea(const headless::Capture& a, const headless::Capture& b,
                                           Rect r) {
    if (a.empty() || b.empty()) {
        return ::testing::AssertionFailure() << "a capture is missing";
    }
    for (int y = r.top; y <= r.bottom; ++y) {
        for (int x = r.left; x <= r.right; ++x) {
            if (a.at(x, y) != b.at(x, y)) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << int{a.at(x, y)} << " and "
                       << int{b.at(x, y)};
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// What the drawing leaves on the test's own surface, started afresh, for
// comparing with a captured page.
inline platform::PagePixels drawnPage(const std::function<void()>& draw) {
    platform::initgraph();
    draw();
    return platform::pagePixels(platform::surface.activePage);
}

// True when the rectangle of the capture equals the expected page there.
inline ::testing::AssertionResult sameRegion(const headless::Capture& screen,
                                             const platform::PagePixels& expected, int left,
                                             int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const int want = expected[static_cast<std::size_t>(y * platform::screenWidth + x)];
            if (screen.at(x, y) != want) {
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                                     << int{screen.at(x, y)} << ", not " << want;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The background columns a text check covers before and after the text's
// cells, so that nothing drawn beside the text goes unseen.
struct Margins {
    int before;
    int after;
};

// True when the screen shows exactly the text in color at (x, y) on the
// background color: every pixel of its cells and of the margins beside them
// (within the screen) is as the font draws it.
inline ::testing::AssertionResult showsText(const headless::Capture& screen, int x, int y,
                                            int color, std::string_view text, int background,
                                            Margins margins = {2, 2}) {
    platform::initgraph();  // the text is measured in the fresh surface's font
    const int left = std::max(x - margins.before, 0);
    const int right =
        std::min(x + platform::textwidth(text) + margins.after - 1, platform::screenWidth - 1);
    const int bottom = y + platform::textheight(text) - 1;
    const platform::PagePixels expected = drawnPage([&] {
        platform::setfillstyle(platform::solidFill, background);
        platform::bar(left, y, right, bottom);
        platform::setcolor(color);
        platform::outtextxy(x, y, text);
    });
    ::testing::AssertionResult same = sameRegion(screen, expected, left, y, right, bottom);
    if (!same) {
        return ::testing::AssertionFailure()
               << "\"" << text << "\" at (" << x << ", " << y << "): " << same.message();
    }
    return same;
}

}  // namespace torvex::testing
