// A user's way through the menu to a run, spoken in items and buttons, and
// what the tests look at afterwards.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/headless/session.h"
#include "menu/params.h"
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

inline std::string closingLine() {
    return "Thanks for using TORVEX! (happy ray tracing)\n";
}

// The menu's rows are 19 pixels apart and the ball starts on the first.
constexpr int itemPitch = 19;
// A move that takes the ball from the left button of a two-button choice
// over the right one.
constexpr int toRightButton = 100;

// Page flips before the generator's first check: the Run command shows
// both prepared pages once each.
constexpr int runCommandFlips = 2;
// Flips of a run before frame k is begun: clearing the preview once, then
// one per frame.
constexpr int flipsBeforeFrame(int frame) {
    return runCommandFlips + 1 + frame;
}

// Follows the ball from item to item by moving the mouse straight down or
// up, and picks items with Enter.
class User {
  public:
    explicit User(Session& session) : session_(session) {}

    User& moveTo(MenuItem item) {
        const int rows = static_cast<int>(item) - static_cast<int>(on_);
        if (rows != 0) {
            session_.moveMouse(0, rows * itemPitch);
        }
        on_ = item;
        return *this;
    }
    User& pick(MenuItem item) {
        moveTo(item);
        session_.press(Key::enter);
        return *this;
    }
    User& enterField(MenuItem item, std::string_view text) {
        pick(item);
        session_.type(text);
        session_.press(Key::enter);
        return *this;
    }
    User& chooseVivid() {
        pick(itemOutput);
        return chooseRight();
    }
    User& rotateAbout(char axisLetter) {
        pick(itemRotation);
        session_.press(axisLetter);
        return *this;
    }
    // Run, then the button of the mode.
    User& test() {
        pick(itemRun);
        session_.press(Key::enter);
        return *this;
    }
    User& make() {
        pick(itemRun);
        return chooseRight();
    }
    User& quit() {
        session_.press(Key::esc).press('y');
        return *this;
    }
    Session& session() { return session_; }

  private:
    User& chooseRight() {
        session_.moveMouse(toRightButton, 0).press(Key::enter);
        return *this;
    }

    Session& session_;
    MenuItem on_ = itemSides;
};

inline std::vector<std::string> frameNames(std::string_view base, int count,
                                           std::string_view extension) {
    std::vector<std::string> names;
    for (int f = 0; f < count; ++f) {
        std::string number = std::to_string(f);
        number.insert(0, 3 - std::min<std::size_t>(3, number.size()), '0');
        names.push_back(std::string(base) + number + std::string(extension));
    }
    return names;
}

// Looks at the preview interior, (284, 37) to (621, 285), in its own
// coordinates.
struct PreviewView {
    const Capture& screen;
    static constexpr int left = 284;
    static constexpr int top = 37;
    static constexpr int width = 338;
    static constexpr int height = 249;
    int at(int x, int y) const { return screen.at(left + x, top + y); }
};

// What the drawing leaves on the test's own surface, started afresh, for
// comparing with a captured page.
inline platform::PagePixels drawnPage(const std::function<void()>& draw) {
    platform::initgraph();
    draw();
    return platform::pagePixels(platform::surface.activePage);
}

// True when the rectangle of the capture equals the expected page there.
inline ::testing::AssertionResult sameRegion(const Capture& screen,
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

// The text in its color on the background, two columns either side
// included, exactly as the font draws it.
inline ::testing::AssertionResult showsText(const Capture& screen, int x, int y, int color,
                                            std::string_view text, int background) {
    const int left = x - 2;
    const int right = x + platform::textwidth(text) + 1;
    const int bottom = y + platform::textheight(text) - 1;
    const platform::PagePixels expected = drawnPage([&] {
        platform::setfillstyle(platform::solidFill, background);
        platform::bar(left, y, right, bottom);
        platform::setcolor(color);
        platform::outtextxy(x, y, text);
    });
    return sameRegion(screen, expected, left, y, right, bottom);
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

// The frame counter of the preview, "Count: n" in white at (5, 10) of the
// preview area.
inline ::testing::AssertionResult showsCounter(const Capture& screen, int count) {
    return showsText(screen, PreviewView::left + 5, PreviewView::top + 10, platform::white,
                     "Count: " + std::to_string(count), platform::black);
}

// The menu's ball, a red disc in a yellow ring of radius 5, centred there.
inline bool ballAt(const Capture& screen, int x, int y) {
    return screen.at(x, y) == platform::red && screen.at(x + 5, y) == platform::yellow &&
           screen.at(x - 5, y) == platform::yellow && screen.at(x, y + 5) == platform::yellow;
}

// Where Run is picked from: the ball's start column on the Run item's text
// line.
constexpr int runTextY = 24 + 12 * itemPitch;
constexpr int ballStartX = 15;

}  // namespace torvex::testing
