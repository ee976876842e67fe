#include "writers/name_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace torvex {

namespace {

// What the signal handler and the exit hook need, kept where they can
// reach it without allocating: the folder, the lock file's name and the
// locked descriptor of the one lock the process holds.
struct HeldLock {
    int folderFd = -1;
    std::array<char, 64> fileName{};
    NameLock* owner = nullptr;
};
HeldLock heldLock;
volatile std::sig_atomic_t lockFileInPlace = 0;

// The signals whose default action ends the process.  Those the program
// catches or ignores itself are left alone; at these the lock file goes
// before the process ends as it would have.
constexpr std::array endingSignals = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE,
    SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,   SIGXCPU, SIGXFSZ,
    SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS,  SIGSTKFLT,
};
std::array<bool, endingSignals.size()> handlerInstalled{};

void removeLockFile() {
    if (lockFileInPlace != 0) {
        lockFileInPlace = 0;
        ::unlinkat(heldLock.folderFd, heldLock.fileName.data(), 0);
    }
}

extern "C" void removeLockFileAndEnd(int signal) {
    removeLockFile();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    // Blocked while this handler runs: it comes as soon as it returns.
    ::raise(signal);
}

void installHandlers() {
    for (std::size_t i = 0; i < endingSignals.size(); ++i) {
        struct sigaction current {};
        if (::sigaction(endingSignals[i], nullptr, &current) != 0 ||
            (current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = removeLockFileAndEnd;
        sigemptyset(&action.sa_mask);
        handlerInstalled[i] = ::sigaction(endingSignals[i], &action, nullptr) == 0;
    }
}

void restoreHandlers() {
    for (std::size_t i = 0; i < endingSignals.size(); ++i) {
        if (!handlerInstalled[i]) {
            continue;
        }
        handlerInstalled[i] = false;
        struct sigaction current {};
        ::sigaction(endingSignals[i], nullptr, &current);
        // A handler the program installed since stays.
        if ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == removeLockFileAndEnd) {
            struct sigaction fallback {};
            fallback.sa_handler = SIG_DFL;
            sigemptyset(&fallback.sa_mask);
            ::sigaction(endingSignals[i], &fallback, nullptr);
        }
    }
}

// fatal and every other end through exit.
void releaseAtExit() {
    if (heldLock.owner != nullptr) {
        heldLock.owner->release();
    }
}

LockAttempt unavailable(const std::string& file, const char* what) {
    return {LockAttempt::Outcome::unavailable,
            std::string("cannot ") + what + " " + file + ": " + std::strerror(errno)};
}

// The holder's line, without its newline; empty when it has not written
// it yet.
std::string holderOf(int fd) {
    std::array<char, 256> text{};
    const ssize_t count = ::pread(fd, text.data(), text.size() - 1, 0);
    std::string holder(text.data(), count > 0 ? static_cast<std::size_t>(count) : 0);
    holder.erase(holder.find_last_not_of('\n') + 1);
    return holder;
}

bool sameFile(int fd, int folderFd, const char* name) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 &&
           ::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

LockAttempt NameLock::take(std::string_view name, std::string_view holder) {
    const std::string file = lockFileName(name);
    if (held() || heldLock.owner != nullptr || file.size() >= heldLock.fileName.size()) {
        errno = EBUSY;
        return unavailable(file, "lock");
    }
    const int folderFd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        return unavailable(file, "make");
    }
    // A holder removes the file before it lets go, so a lock won on a file
    // that is no longer under the name is worth nothing: try the new one.
    int fd = -1;
    while (fd < 0) {
        fd = ::openat(folderFd, file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            const LockAttempt attempt = unavailable(file, "make");
            ::close(folderFd);
            return attempt;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            const std::string holding = holderOf(fd);
            ::close(fd);
            ::close(folderFd);
            if (error != EWOULDBLOCK) {
                errno = error;
                return unavailable(file, "lock");
            }
            return {LockAttempt::Outcome::busy,
                    std::string(name) + " is in use by " +
                        (holding.empty() ? std::string("another run") : holding) +
                        ", which holds " + file + " in this folder"};
        }
        if (!sameFile(fd, folderFd, file.c_str())) {
            ::close(fd);
            fd = -1;
        }
    }
    const std::string line =
        std::string(holder) + " (process " + std::to_string(::getpid()) + ")\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, line.data(), line.size(), 0) < 0) {
        // The lock holds all the same; only the holder's name is missing.
    }
    fd_ = fd;
    heldLock.folderFd = folderFd;
    std::memcpy(heldLock.fileName.data(), file.c_str(), file.size() + 1);
    heldLock.owner = this;
    lockFileInPlace = 1;
    static const bool exitHook = std::atexit(releaseAtExit) == 0;
    (void)exitHook;
    installHandlers();
    return {};
}

void NameLock::release() {
    if (!held()) {
        return;
    }
    restoreHandlers();
    // Removed while still locked: whoever opens the name from now on gets
    // a new file.
    removeLockFile();
    ::close(fd_);
    fd_ = -1;
    ::close(heldLock.folderFd);
    heldLock = {};
}

}  // namespace torvex
