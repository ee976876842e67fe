/*
 * Finds out whether the current folder can take more bytes by allocating them in a temporary file,
 * and puts errno values of failed writes into words.
 */
#include "cli/render/disk_space.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace torvex::cli {

std::string writeErrorText(int error) {
    switch (error) {
        case ENOSPC:
            return "the disk is full";
        case EDQUOT:
            return "the disk quota is used up";
        case EFBIG:
            return "a file-size limit stopped the writing";
        default:
            return std::string("a write failed: ") + std::strerror(error);
    }
}

std::string spaceProblem(std::size_t bytes) {
    std::string probe = ".torvex-space-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        return writeErrorText(errno);
    }
    // Space set aside for real, not only promised, as a write into the
    // cache would be.
    const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes));
    ::close(fd);
    ::unlink(probe.c_str());
    // posix_fallocate returns its error instead of setting errno, so close and unlink cannot
    // disturb it. EOPNOTSUPP and EINVAL tell nothing about free space, so they count as no problem
    // found.
    return error == 0 || error == EOPNOTSUPP || error == EINVAL ? std::string()
                                                                : writeErrorText(error);
}

}  // namespace torvex::cli
