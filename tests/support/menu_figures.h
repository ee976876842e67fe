// The menu screen's figures, as the tests state them: rows 19 pixels apart
// from the Sides item down, the value fields' text column, the ball's start.
#pragma once

#include <ostream>

namespace torvex::testing {

struct Point {
    int x;
    int y;
    bool operator==(const Point&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << "(" << p.x << ", " << p.y << ")";
}

// Inclusive on every side.
struct Rect {
    int left;
    int top;
    int right;
    int bottom;
};

constexpr int itemPitch = 19;
constexpr int valueTextX = 122;
constexpr int itemTop(int item) {
    return 19 + itemPitch * item;
}
constexpr int itemBottom(int item) {
    return 36 + itemPitch * item;
}
constexpr int textLine(int item) {
    return 24 + itemPitch * item;
}
constexpr int itemCentreY(int item) {
    return textLine(item) + 3;
}

// Where the ball starts: the left end of the Sides item's text line.
constexpr Point ballStart{15, 24};

}  // namespace torvex::testing
