#include "ui/waiting.h"

#include <cstdio>
#include <string_view>

#include "base/fatal.h"
#include "base/program_end.h"
#include "mouse/mouse.h"
#include "platform/console.h"
#include "platform/end_requests.h"
#include "platform/graphics.h"
#include "ui/keys.h"
#include "ui/option_words.h"
#include "ui/screen.h"

namespace torvex {

void endIfRequested() {
    if (platform::endRequested()) {
        leaveProgram();
    }
}

void waitButtonsUp() {
    // A quick click's release is handed over only at the button read after
    // the one that saw the press, so two reads come before each look at the
    // end request: a click then ends the wait within one pass.
    for (;;) {
        if ((readButtons() & bothButtons) == 0 || (readButtons() & bothButtons) == 0) {
            return;
        }
        endIfRequested();
    }
}

void waitForKeyOrClick(const BallCursor& ball) {
    for (;;) {
        trackBall(ball);
        if ((mouseState.buttons & bothButtons) != 0 || platform::kbhit()) {
            break;
        }
        endIfRequested();
    }
    waitButtonsUp();
    if (platform::kbhit()) {
        readKey();
    }
}

void leaveProgram() {
    removeMouseHandler();
    // No scene file is open outside a run; should one be, it is unfinished
    // and must not appear under its final name.
    if (fatalCleanup.discardOutput != nullptr) {
        fatalCleanup.discardOutput();
    }
    std::fflush(nullptr);
    leaveGraphics();
    platform::consoleClear();
    platform::consoleSetColor(platform::white);
    platform::consoleWrite("Thanks for using TORVEX! (");
    platform::consoleSetColor(platform::green);
    platform::consoleWrite(closingNotice);
    platform::consoleSetColor(platform::white);
    platform::consoleWrite(")\n");
    endProgram(0);
}

}  // namespace torvex
