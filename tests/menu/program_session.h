// Helpers that let a whole-program test read like a user's session, and
// look at the captured screen by the figures the menu is drawn to.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/headless/session.h"
#include "menu/option_words.h"
#include "menu/program.h"
#include "platform/graphics.h"
#include "platform/surface.h"

namespace torvex::testing {

using headless::Button;
using headless::Capture;
using headless::Key;
using headless::Page;
using headless::Result;
using headless::Session;

inline Result runProgram(Session& session) {
    return session.run([] { torvex::programMain(); });
}

// What Quit with YES leaves on the console.
inline std::string closingLine() {
    return "Thanks for using TORVEX! (" + std::string(closingNotice) + ")\n";
}

inline std::string fatalLine(std::string_view message) {
    return "\nTORVEX ERR: " + std::string(message) + ".\n";
}

struct Point {
    int x;
    int y;
    bool operator==(const Point&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << "(" << p.x << ", " << p.y << ")";
}

// The centre of the menu's ball: a red disc inside a yellow ring of radius 5.
inline std::optional<Point> ballAt(const Capture& screen) {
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

inline bool allOf(const Capture& screen, int left, int top, int right, int bottom, int color) {
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (screen.at(x, y) != color) {
                return false;
            }
        }
    }
    return true;
}

// True when the screen shows exactly the text in color at (x, y) on the
// background color: every pixel of its cells and of two columns either side
// is as the font draws it.
inline ::testing::AssertionResult showsText(const Capture& screen, int x, int y, int color,
                                            std::string_view text, int background) {
    platform::initgraph();
    const int left = std::max(x - 2, 0);
    const int right = std::min(x + platform::textwidth(text) + 1, platform::getmaxx());
    const int bottom = y + platform::textheight(text) - 1;
    platform::setfillstyle(platform::solidFill, background);
    platform::bar(left, y, right, bottom);
    platform::setcolor(color);
    platform::outtextxy(x, y, text);
    const platform::PagePixels& reference = platform::pagePixels(platform::surface.activePage);
    for (int row = y; row <= bottom; ++row) {
        for (int col = left; col <= right; ++col) {
            const int expected = reference[row * platform::screenWidth + col];
            if (screen.at(col, row) != expected) {
                return ::testing::AssertionFailure()
                       << "\"" << text << "\" at (" << x << ", " << y << "): pixel (" << col << ", "
                       << row << ") is " << int{screen.at(col, row)} << ", not " << expected;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The menu's figures, as the tests state them.
constexpr int valueTextX = 122;
constexpr int textLine(int item) {
    return 24 + 19 * item;
}
constexpr int itemTop(int item) {
    return 19 + 19 * item;
}
constexpr int itemBottom(int item) {
    return 36 + 19 * item;
}
constexpr Point ballStart{15, 24};

}  // namespace torvex::testing
