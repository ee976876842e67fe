#include "platform/console.h"

#include <unistd.h>
#include <cstdio>

namespace platform {
namespace {

bool toTerminal() {
    static const bool terminal = isatty(fileno(stdout)) != 0;
    return terminal;
}

// ANSI foreground codes for the 16 palette colors, in palette order.
constexpr int ansiForeground[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};

}  // namespace

void consoleClear() {
    if (toTerminal()) {
        std::fputs("\x1b[0m\x1b[2J\x1b[H", stdout);
    }
}

void consoleSetColor(int color) {
    if (toTerminal()) {
        std::printf("\x1b[%dm", ansiForeground[color & 15]);
    }
}

void consoleWrite(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (toTerminal() && !text.empty() && text.back() == '\n') {
        std::fputs("\x1b[0m", stdout);
    }
    std::fflush(stdout);
}

}  // namespace platform
