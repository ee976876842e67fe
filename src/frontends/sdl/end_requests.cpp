#include "frontends/sdl/end_requests.h"

#include <SDL_syswm.h>

#include <cstdio>

namespace sdl {

namespace displayLoss {
sigjmp_buf returnPoint;
volatile std::sig_atomic_t returnPointSet = 0;
}  // namespace displayLoss

namespace {

// SDL turns SIGTERM into its quit event and wakes its event wait for it;
// a hangup takes the same way.
extern "C" void noteHangup(int) {
    std::raise(SIGTERM);
}

#if defined(SDL_VIDEO_DRIVER_X11)
extern "C" int onDisplayLost(Display*) {
    if (displayLoss::returnPointSet != 0) {
        displayLoss::returnPointSet = 0;
        siglongjmp(displayLoss::returnPoint, 1);
    }
    // Not from the window's own calls: there is nowhere to go back to, and
    // Xlib ends the program when this returns.
    std::fputs("torvex: the display went away\n", stderr);
    return 0;
}
#endif

}  // namespace

void catchHangups() {
    struct sigaction previous {};
    if (sigaction(SIGHUP, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = noteHangup;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &action, nullptr);
}

void watchDisplay([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        XSetIOErrorHandler(onDisplayLost);
    }
#endif
}

}  // namespace sdl
