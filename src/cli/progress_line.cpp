/*
 * Draws and erases a single status line on standard error, and formats the bar and the times shown
 * in it. A caller asks due() before it builds a text, show() overwrites the old line and notes the
 * time, and clear() removes it. The flag shown_ ties them together: it makes the first draw due at
 * once and keeps clear() from writing where nothing was drawn.
 */
#include "cli/progress_line.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace torvex::cli {

namespace {

using namespace std::chrono_literals;

constexpr auto redrawInterval = 100ms;

int terminalWidth() {
    winsize size{};
    // A width of 0 is treated like a failed call, since some terminals report no size.
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    return 80;
}

void writeToStderr(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

std::string printed(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

bool stderrIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

bool ProgressLine::due() const {
    return enabled_ && (!shown_ || Clock::now() - lastDrawn_ >= redrawInterval);
}

void ProgressLine::show(std::string_view text) {
    if (!enabled_) {
        return;
    }
    // The last column stays free: writing into it wraps some terminals.
    const auto room = static_cast<std::size_t>(std::max(1, terminalWidth() - 1));
    std::string line = "\r";
    line += text.substr(0, room);
    line += "\x1b[K";  // erase the rest of the old line
    writeToStderr(line);
    shown_ = true;
    lastDrawn_ = Clock::now();
}

void ProgressLine::clear() {
    if (shown_) {
        writeToStderr("\r\x1b[K");
        shown_ = false;
    }
}

std::string progressBar(double fraction, int width) {
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    // The fraction is cut down, not rounded: half of width 21 gives 10 cells, then the arrow, then
    // 10 blanks. The arrow takes a cell of its own, so it is left out once all are filled.
    const int filled = static_cast<int>(clamped * width);
    std::string bar = "[";
    bar.append(static_cast<std::size_t>(filled), '=');
    if (filled < width) {
        bar += '>';
        bar.append(static_cast<std::size_t>(width - filled - 1), ' ');
    }
    bar += ']';
    return bar;
}

std::string formatDuration(double seconds) {
    // Written as a negated comparison so that NaN, which compares false with everything, is caught
    // along with negative values.
    if (!(seconds >= 0.0) || !std::isfinite(seconds)) {
        return "--";
    }
    if (seconds < 10.0) {
        return printed("%.2f s", seconds);
    }
    if (seconds < 60.0) {
        return printed("%.0f s", seconds);
    }
    // Rounded before the choice of format, so that 3599.6 becomes 3600 and shows as 1:00:00 rather
    // than 60:00.
    const auto whole = static_cast<long long>(std::llround(seconds));
    char text[32];
    if (whole < 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                      whole % 60);
    }
    return text;
}

}  // namespace torvex::cli
