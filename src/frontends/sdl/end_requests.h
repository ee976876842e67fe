// What asks the program in its window to end besides SDL_QUIT (the window
// closed, SIGINT, SIGTERM): SIGHUP, and the X display going away.
//
// When the connection to the X server breaks, Xlib calls its I/O error
// handler and ends the process as soon as the handler returns.  So the
// window makes its SDL calls through callSdl(), which marks a point to
// come back to, and the handler jumps back there.  Between that point and
// SDL there are only frames without destructors, and the window never calls
// SDL again afterwards, so nothing the jump left half done is resumed.
#pragma once

#include <SDL.h>

#include <csetjmp>
#include <csignal>

namespace sdl {

// SIGHUP from now on is a request to end, as SIGTERM is; a hangup that was
// ignored when the program started (nohup) stays ignored.  Call it after
// SDL has set up its own handling of SIGTERM.
void catchHangups();

// Catches the loss of the window's display when it is an X display.
void watchDisplay(SDL_Window* window);

namespace displayLoss {
extern sigjmp_buf returnPoint;
extern volatile std::sig_atomic_t returnPointSet;
}  // namespace displayLoss

// Runs calls, which call SDL; false when the display was lost meanwhile.
// Never nested: the point to come back to is one.
template <typename Calls>
bool callSdl(const Calls& calls) {
    if (sigsetjmp(displayLoss::returnPoint, 0) != 0) {
        displayLoss::returnPointSet = 0;
        return false;
    }
    displayLoss::returnPointSet = 1;
    calls();
    displayLoss::returnPointSet = 0;
    return true;
}

}  // namespace sdl
