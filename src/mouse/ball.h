// The ball cursor: the program's own pointer, a filled disc in a ring that
// follows the mouse one pixel per motion count and stays inside the
// rectangle its caller sets.  The pixels under it are saved before it is
// drawn and put back when it is hidden or moved, so it never leaves a trace.
//
// There is one ball.  Its position is module state; the caller hands every
// operation the same record with size, colors and confining rectangle.
#pragma once

namespace torvex {

struct BallCursor {
    int radius = 0;
    int left = 0;  // the confining rectangle, inclusive
    int right = 0;
    int top = 0;
    int bottom = 0;
    int outlineColor = 0;  // the ring
    int fillColor = 0;     // the disc
};

// Position marking a ball that has never been placed.
constexpr int ballNeverPlaced = 9999;

// The current ball position; the menu reads it for its hit tests after
// readBallMotion.  While the ball is hidden it follows the mouse unconfined.
extern int ballX;
extern int ballY;

// Forgets any earlier position (9999) and takes the record's radius; draws
// nothing.
void initBall(const BallCursor& ball);

// Note the order: left, top, right, bottom.
void setBallLimits(int left, int top, int right, int bottom, BallCursor& ball);

// Moves the ball to (x, y), pulled inside the record's rectangle, and saves
// the pixels under it; draws it when show is true.  The mouse driver's
// pointer goes there too.
void placeBall(int x, int y, bool show, const BallCursor& ball);

// Takes the ball off the screen; nothing when it is hidden.
void hideBall();

// Brings ballX, ballY up to date with the mouse's motion, without drawing or
// confining.  Right after initBall it takes the mouse's last reported
// position.  Returns true when the position changed.
bool readBallMotion();

// Lets a visible ball follow the mouse.  While the ball is hidden only the
// position moves; nothing is drawn.
void trackBall(const BallCursor& ball);

// True while the ball is drawn on the screen.
bool ballShown();

}  // namespace torvex
