#include "ui/fatal.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/console.h"

namespace torvex {

FatalCleanup fatalCleanup;

void fatal(std::string_view message, std::string_view report) {
    if (fatalCleanup.removeMouseHandler != nullptr) {
        fatalCleanup.removeMouseHandler();
    }
    if (fatalCleanup.leaveGraphics != nullptr) {
        fatalCleanup.leaveGraphics();
    }
    if (fatalCleanup.discardOutput != nullptr) {
        fatalCleanup.discardOutput();
    }
    if (fatalCleanup.clearStatusLine != nullptr) {
        fatalCleanup.clearStatusLine();
    }
    if (!report.empty()) {
        std::fwrite(report.data(), 1, report.size(), stderr);
    }
    // No allocation here: fatal may be reporting that memory ran out.
    std::array<char, 2 * textBufferSize> line{};
    const int length = std::snprintf(line.data(), line.size(), "\nTORVEX ERR: %.*s.\n",
                                     static_cast<int>(message.size()), message.data());
    platform::consolePrint(
        {line.data(), std::min(static_cast<std::size_t>(length), line.size() - 1)});
    std::exit(1);
}

void prepareFailurePaths() {
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    std::set_new_handler([] { fatal("Unable to allocate memory"); });
}

std::unique_ptr<TextBuffer> allocTextBuffer() {
    // Starts as the empty text: the line editor reads the text it is lent
    // before it writes, and indeterminate bytes must not be read.
    std::unique_ptr<TextBuffer> buffer(new (std::nothrow) TextBuffer{});
    if (!buffer) {
        fatal("Unable to allocate memory for string buffer");
    }
    return buffer;
}

std::unique_ptr<Vector4[]> allocVectors(int n) {
    // At least the one record that is set here.
    const auto count = static_cast<std::size_t>(n > 1 ? n : 1);
    std::unique_ptr<Vector4[]> vectors(new (std::nothrow) Vector4[count]);
    if (!vectors) {
        fatal("Unable to allocate memory for vector structure");
    }
    vectors[0] = Vector4{0.0, 0.0, 0.0, 0.0};
    return vectors;
}

}  // namespace torvex
