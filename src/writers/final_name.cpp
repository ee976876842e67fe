#include "writers/final_name.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "base/report_text.h"

namespace torvex {

std::string finalNameProblem(const std::string& name) {
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0) {
        // Missing is what a new file finds; the creation tells any other
        // reason itself.
        return {};
    }
    if (S_ISLNK(info.st_mode) && ::stat(name.c_str(), &info) != 0) {
        return errno == ENOENT ? "a symbolic link to nothing"
                               : std::string("a symbolic link that cannot be followed (") +
                                     std::strerror(errno) + ")";
    }
    if (!S_ISREG(info.st_mode)) {
        return std::string(fileKind(info.st_mode));
    }
    return {};
}

}  // namespace torvex
