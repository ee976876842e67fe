#include "platform/console.h"

#include <poll.h>
#include <unistd.h>

#include <stdio_ext.h>

#include <cerrno>
#include <cstdio>

namespace platform {
namespace {

bool toTerminal() {
    static const bool terminal = isatty(STDOUT_FILENO) != 0;
    return terminal;
}

// ANSI foreground codes for the 16 palette colors, in palette order.
constexpr const char* ansiForeground[16] = {
    "\x1b[30m", "\x1b[34m", "\x1b[32m", "\x1b[36m", "\x1b[31m", "\x1b[35m", "\x1b[33m", "\x1b[37m",
    "\x1b[90m", "\x1b[94m", "\x1b[92m", "\x1b[96m", "\x1b[91m", "\x1b[95m", "\x1b[93m", "\x1b[97m",
};

// Writes only what standard output takes without waiting: the console's
// texts are short, and a pipe or terminal that is ready takes them whole.
void writeWithoutWaiting(std::string_view text) {
    // Whatever went through stdio before goes first.
    if (__fpending(stdout) > 0) {
        std::fflush(stdout);
    }
    while (!text.empty()) {
        pollfd out{STDOUT_FILENO, POLLOUT, 0};
        if (::poll(&out, 1, 0) != 1 || (out.revents & POLLOUT) == 0) {
            return;
        }
        const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

void consoleClear() {
    if (toTerminal()) {
        writeWithoutWaiting("\x1b[0m\x1b[2J\x1b[H");
    }
}

void consoleSetColor(int color) {
    if (toTerminal()) {
        writeWithoutWaiting(ansiForeground[color & 15]);
    }
}

void consoleWrite(std::string_view text) {
    writeWithoutWaiting(text);
    if (toTerminal() && !text.empty() && text.back() == '\n') {
        writeWithoutWaiting("\x1b[0m");
    }
}

void consolePrint(std::string_view text) {
    writeWithoutWaiting(text);
}

}  // namespace platform
