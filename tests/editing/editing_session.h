// Helpers for whole-program sessions that edit values and open the pickers
// and the information screens: run the program, read back the parameter set
// it ended with, and look at the captured screen by the menu's figures.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "colors/color_table.h"
#include "frontends/headless/session.h"
#include "menu/params.h"
#include "menu/program.h"
#include "platform/graphics.h"
#include "platform/surface.h"

namespace torvex::editing {

using headless::Button;
using headless::Capture;
using headless::Key;
using headless::Page;
using headless::Result;
using headless::Session;

// ---------------------------------------------------------------------------
// The parameter set the program ended with.  When the program ends through
// Quit or the request to end, the child prints one line "params k=v ..."
// after everything else; the test reads it back.

inline std::string shortest(double value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

inline std::string rgbfText(const Rgbf& rgbf) {
    std::string text;
    for (const float f : rgbf) {
        char part[32];
        const auto end = std::to_chars(part, part + sizeof part, f).ptr;
        text += (text.empty() ? "" : ",") + std::string(part, end);
    }
    return text;
}

inline void printParams() {
    const SpiralParams& p = spiralParams;
    std::printf(
        "params sides=%d levels=%d layers=%d frames=%d sphereRadius=%s coneRadius=%s "
        "outerColor=%d middleColor=%d innerColor=%d outerRgbf=%s middleRgbf=%s innerRgbf=%s "
        "rotation=%d output=%d fileName=%s\n",
        p.sides, p.levels, p.layers, p.frames, shortest(p.sphereRadius).c_str(),
        shortest(p.coneRadius).c_str(), p.outerColor, p.middleColor, p.innerColor,
        rgbfText(p.outerRgbf).c_str(), rgbfText(p.middleRgbf).c_str(),
        rgbfText(p.innerRgbf).c_str(), p.rotation, p.output, p.fileName.c_str());
}

// The program's main with the parameter report hooked to its exit.
inline Result runProgram(Session& session) {
    return session.run([] {
        std::atexit(printParams);
        programMain();
    });
}

using Params = std::map<std::string, std::string>;

// The parameter set as the program reported it; empty when it did not end
// normally.
inline Params paramsOf(const Result& result) {
    Params params;
    const std::size_t at = result.output.rfind("params ");
    if (at == std::string::npos) {
        return params;
    }
    std::istringstream line(result.output.substr(at + 7));
    std::string pair;
    while (line >> pair) {
        const std::size_t eq = pair.find('=');
        params[pair.substr(0, eq)] = pair.substr(eq + 1);
    }
    return params;
}

// The four floats of a table row, as the report writes them.
inline std::string rgbfOfRow(int index) {
    fillColorTable();
    return rgbfText(ColorTable[index].rgbf);
}

// ---------------------------------------------------------------------------
// Figures of the menu screen.

constexpr int valueTextX = 122;
constexpr int itemTop(int item) {
    return 19 + 19 * item;
}
constexpr int itemBottom(int item) {
    return 36 + 19 * item;
}
constexpr int textLine(int item) {
    return 24 + 19 * item;
}
constexpr int itemCentreY(int item) {
    return textLine(item) + 3;
}

struct Point {
    int x;
    int y;
    bool operator==(const Point&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << "(" << p.x << ", " << p.y << ")";
}

// Where the ball starts, on the Sides item.
constexpr Point ballStart{15, 24};

// Moves the mouse from the ball's start, or from an item's text line, onto
// another item's text line.
inline Session& toItem(Session& session, int item, int fromItem = itemSides) {
    return session.moveMouse(0, textLine(item) - textLine(fromItem));
}

// Opens an item's command as a user would: the ball onto it, then Enter.
inline Session& openItem(Session& session, int item) {
    return toItem(session, item).press(Key::enter);
}

inline Session& pressTimes(Session& session, Key key, int times) {
    for (int i = 0; i < times; ++i) {
        session.press(key);
    }
    return session;
}

// The centre of the menu's ball, a red disc in a yellow ring of radius 5.
// The disc's rim takes whatever drawing color was current, so only its
// inside is red.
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

struct Rect {
    int left;
    int top;
    int right;
    int bottom;
};

inline ::testing::AssertionResult allOf(const Capture& screen, Rect r, int color) {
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

// Whether two screens agree on the rectangle.
inline ::testing::AssertionResult sameArea(const Capture& a, const Capture& b, Rect r) {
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

// True when the screen shows exactly the text in color at (x, y) on the
// background color: every pixel of its cells and of the columns after them
// (an empty cell unless told otherwise) is as the 8x8 font draws it.  The
// reference is drawn on this process's own surface.
inline ::testing::AssertionResult showsText(const Capture& screen, int x, int y, int color,
                                            std::string_view text, int background,
                                            int columnsAfter = 8) {
    platform::initgraph();
    const int right =
        std::min(x + platform::textwidth(text) + columnsAfter - 1, platform::getmaxx());
    const int bottom = y + platform::textheight(text) - 1;
    platform::setfillstyle(platform::solidFill, background);
    platform::bar(x, y, right, bottom);
    platform::setcolor(color);
    platform::outtextxy(x, y, text);
    const platform::PagePixels& reference = platform::pagePixels(platform::surface.activePage);
    for (int row = y; row <= bottom; ++row) {
        for (int col = x; col <= right; ++col) {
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

// The value an item's field shows, in blue on light gray.
inline ::testing::AssertionResult showsValue(const Capture& screen, int item,
                                             std::string_view text) {
    return showsText(screen, valueTextX, textLine(item), platform::blue, text, platform::lightGray);
}

}  // namespace torvex::editing
