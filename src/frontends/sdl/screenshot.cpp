#include "frontends/sdl/screenshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/png_file.h"

namespace sdl {
namespace {

// Past this many the folder is taken to be full of screenshots.
constexpr int numberLimit = 1'000'000;
constexpr int tempNameAttempts = 100;

std::string failure(const std::string& what, int error) {
    return "screenshot not saved: " + what + ": " + std::strerror(error);
}

// The lowest number from `from` on whose name is free; nothing, with errno
// set, when a name cannot be looked up.  A symbolic link takes its name
// whatever it points to.
std::optional<int> freeNumber(int from) {
    for (int number = from; number < numberLimit; ++number) {
        struct stat info {};
        if (::lstat(screenshotName(number).c_str(), &info) != 0) {
            if (errno == ENOENT) {
                return number;
            }
            return std::nullopt;
        }
    }
    errno = EEXIST;
    return std::nullopt;
}

struct TempFile {
    std::string name;
    int fd = -1;
};

TempFile createTemp(const std::string& finalName) {
    static unsigned serial = 0;
    TempFile temp;
    for (int attempt = 0; attempt < tempNameAttempts; ++attempt) {
        temp.name = finalName + ".tvx" + std::to_string(::getpid()) + "-" +
                    std::to_string(serial++) + ".tmp";
        temp.fd = ::open(temp.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (temp.fd >= 0 || errno != EEXIST) {
            break;
        }
    }
    return temp;
}

// Gives the whole file its name without replacing anything: a hard link
// where the file system has them, else a rename that refuses to replace.
bool nameWithoutReplacing(const std::string& temp, const std::string& name) {
    if (::link(temp.c_str(), name.c_str()) == 0) {
        ::unlink(temp.c_str());
        return true;
    }
    if (errno == EEXIST) {
        return false;
    }
    return ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0;
}

// Names the written file by the lowest free number from `number` on.
ScreenshotResult giveName(const std::string& temp, int number) {
    for (;;) {
        const std::string name = screenshotName(number);
        if (nameWithoutReplacing(temp, name)) {
            return {name, {}};
        }
        int error = errno;
        if (error == EEXIST) {  // taken since it was looked up
            if (const std::optional<int> next = freeNumber(number + 1)) {
                number = *next;
                continue;
            }
            error = errno;
        }
        ::unlink(temp.c_str());
        return {{}, failure(name, error)};
    }
}

}  // namespace

std::string screenshotName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "torvex-screen-%03d.png", number);
    return name;
}

ScreenshotResult saveScreenshot(std::span<const std::uint8_t> pixels, int width, int height) {
    const std::optional<int> number = freeNumber(0);
    if (!number) {
        return {{}, failure("the current folder", errno)};
    }
    const std::string name = screenshotName(*number);
    const TempFile temp = createTemp(name);
    if (temp.fd < 0) {
        return {{}, failure(name, errno)};
    }
    if (!platform::writeIndexedPng(temp.fd, pixels, width, height)) {
        const int error = errno;
        ::close(temp.fd);
        ::unlink(temp.name.c_str());
        return {{}, failure(name, error)};
    }
    if (::close(temp.fd) != 0) {
        const int error = errno;
        ::unlink(temp.name.c_str());
        return {{}, failure(name, error)};
    }
    return giveName(temp.name, *number);
}

}  // namespace sdl
