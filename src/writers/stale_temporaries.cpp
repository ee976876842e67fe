/*
 * Parses a process id out of each file name in the current folder and unlinks the file when no
 * process has that id. Names that don't fit give 0, which the sweep skips, as it does this
 * process's own id.
 */
#include "writers/stale_temporaries.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <memory>

namespace torvex {

namespace {

constexpr std::string_view marker = ".tvx";
constexpr std::string_view ending = ".tmp";

std::size_t digitsAt(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        ++end;
    }
    return end - at;
}

// Signal 0 delivers nothing and just probes. EPERM means the process exists under another user, so
// ESRCH alone counts as gone.
bool processGone(int pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// lstat does not follow links, so a symbolic link with a fitting name stays.
bool regularFile(const char* name) {
    struct stat info {};
    return ::lstat(name, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

// NAME.tvx<pid>.tmp or NAME.tvx<pid>-<serial>.tmp.
int writerOfTemporary(std::string_view name) {
    const std::size_t at = name.rfind(marker);
    if (at == std::string_view::npos || !name.ends_with(ending)) {
        return 0;
    }
    const std::size_t pidStart = at + marker.size();
    const std::size_t pidLength = digitsAt(name, pidStart);
    std::size_t rest = pidStart + pidLength;
    if (rest < name.size() && name[rest] == '-') {
        const std::size_t serialLength = digitsAt(name, rest + 1);
        // For "a.tvx12-3.tmp" rest goes from 7 to 9, and 9 + 4 is the full length of 13. A dash
        // without digits is rejected.
        rest = serialLength > 0 ? rest + 1 + serialLength : std::string_view::npos;
    }
    int pid = 0;
    const char* first = name.data() + pidStart;
    if (pidLength == 0 || rest == std::string_view::npos || rest + ending.size() != name.size() ||
        std::from_chars(first, first + pidLength, pid).ec != std::errc{}) {
        return 0;
    }
    return pid;
}

void removeStaleTemporaries() {
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir("."), ::closedir);
    if (!folder) {
        return;
    }
    const int self = ::getpid();
    while (const dirent* entry = ::readdir(folder.get())) {
        const int writer = writerOfTemporary(entry->d_name);
        // Zero is ruled out first because kill with pid 0 addresses the caller's own process
        // group.
        if (writer > 0 && writer != self && processGone(writer) && regularFile(entry->d_name)) {
            ::unlink(entry->d_name);
        }
    }
}

}  // namespace torvex
