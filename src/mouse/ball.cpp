/*
 * Draws a round pointer that follows the mouse and puts back the pixels it covered. After
 * initBall, trackBall reads the motion into ballX and ballY and, for a visible ball, hands them to
 * placeBall, which hides, confines, saves and redraws in that order. The saved square uses
 * ballRadius but the drawing uses the record's radius, so a changed radius needs initBall again.
 */
#include "mouse/ball.h"

#include <array>
#include <cstdint>
#include <span>

#include "mouse/mouse.h"
#include "platform/graphics.h"

namespace torvex {

int ballX = ballNeverPlaced;
int ballY = ballNeverPlaced;

namespace {

int ballRadius = 0;
int drawnX = ballNeverPlaced;
int drawnY = ballNeverPlaced;
bool ballVisible = false;
// The square under the drawn ball; static, so moving the ball allocates
// nothing.  200 bytes hold the 11x11 square of the menu's radius 5.
std::array<std::uint8_t, 200> underImage{};

// The ring may touch the edge, but a ball pulled back lands one pixel further in: with left 0 and
// radius 5, x = 5 stays while x = 4 becomes 6.
void confine(const BallCursor& ball) {
    const int r = ballRadius;
    if (ballX - r < ball.left) {
        ballX = ball.left + r + 1;
    } else if (ballX + r > ball.right) {
        ballX = ball.right - r - 1;
    }
    if (ballY - r < ball.top) {
        ballY = ball.top + r + 1;
    } else if (ballY + r > ball.bottom) {
        ballY = ball.bottom - r - 1;
    }
}

// The part of underImage that holds the square of the current radius.
std::span<std::uint8_t> underSquare() {
    const int r = ballRadius;
    // Radius 6 takes 4 + 13 * 13 = 173 bytes; radius 7 would take 229, and getimage saves nothing
    // into a shorter span.
    const std::size_t size = platform::imagesize(0, 0, 2 * r, 2 * r);
    return std::span(underImage).first(size < underImage.size() ? size : underImage.size());
}

void drawBall(int x, int y, const BallCursor& ball) {
    // The disc's rim takes whatever drawing color is current; only the ring
    // is drawn in the outline color.
    const platform::FillSettings savedFill = platform::getfillsettings();
    platform::setfillstyle(platform::solidFill, ball.fillColor);
    platform::fillellipse(x, y, ball.radius - 1, ball.radius - 1);
    platform::setfillstyle(savedFill.pattern, savedFill.color);

    const int savedColor = platform::getcolor();
    platform::setcolor(ball.outlineColor);
    platform::circle(x, y, ball.radius);
    platform::setcolor(savedColor);
}

}  // namespace

void initBall(const BallCursor& ball) {
    ballX = ballY = drawnX = drawnY = ballNeverPlaced;
    ballRadius = ball.radius;
    // Clears the flag without restoring any pixels, so a ball still on the screen has to be hidden
    // first.
    ballVisible = false;
}

void setBallLimits(int left, int top, int right, int bottom, BallCursor& ball) {
    ball.left = left;
    ball.top = top;
    ball.right = right;
    ball.bottom = bottom;
}

void placeBall(int x, int y, bool show, const BallCursor& ball) {
    // Must come before getimage, or the old ball would be saved as background.
    hideBall();
    ballX = x;
    ballY = y;
    confine(ball);
    setMousePosition(ballX, ballY);
    const int r = ballRadius;
    platform::getimage(ballX - r, ballY - r, ballX + r, ballY + r, underSquare());
    drawnX = ballX;
    drawnY = ballY;
    ballVisible = show;
    if (show) {
        drawBall(ballX, ballY, ball);
    }
}

void hideBall() {
    if (!ballVisible) {
        return;
    }
    // readBallMotion may already have changed ballX and ballY, hence the separate drawn position.
    platform::putimage(drawnX - ballRadius, drawnY - ballRadius, underSquare(), platform::copyPut);
    ballVisible = false;
}

bool readBallMotion() {
    // Read even for an unplaced ball, so that older counts are not added later to the position
    // taken from mouseState.
    const MotionCounts motion = readMotionCounters();
    if (ballX == ballNeverPlaced) {
        ballX = mouseState.x;
        ballY = mouseState.y;
        return true;
    }
    if (motion.dx == 0 && motion.dy == 0) {
        return false;
    }
    ballX += motion.dx;
    ballY += motion.dy;
    return true;
}

void trackBall(const BallCursor& ball) {
    const bool moved = readBallMotion();
    if (ballVisible && moved) {
        placeBall(ballX, ballY, true, ball);
    }
}

bool ballShown() {
    return ballVisible;
}

}  // namespace torvex
