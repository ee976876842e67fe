/*
 * Reads through a stream, and writes to a descriptor with as many write calls as it takes.
 */
#include "cli/render/whole_files.h"

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

namespace torvex::cli {

std::string wholeFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written <= 0) {
            if (written == 0) {
                // A write that returns 0 sets no errno, so the caller would report a stale one.
                errno = ENOSPC;
            }
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // After 3 of 10 bytes, the next round writes the other 7.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace torvex::cli
