/*
 * Finds programs and starts them with posix_spawn, which takes redirections, signal settings and
 * the process group as prepared lists. startProgram fills one SpawnSettings, spawns and returns
 * without waiting, so its caller must wait for the process. programOutput builds on it: it reads a
 * pipe to its end and then waits itself. The describeEnd functions put the result into words.
 */
#include "cli/render/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace torvex::cli {

namespace {

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    // The test for a regular file is needed because a folder that may be searched also passes
    // X_OK.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// The pointers reach into texts, so texts must stay alive and unchanged while they are used. The
// null at the end is how the started program finds the end of the list.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Ours, with the additions in front so they win.
std::vector<std::string> environmentWith(const std::vector<std::string>& additions) {
    std::vector<std::string> all = additions;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        all.emplace_back(*entry);
    }
    return all;
}

// Owns the two posix_spawn objects, which must be initialized before use and destroyed once, hence
// no copies. The flags gather in flags_ because setflags replaces the earlier set: each method
// passes on what the others have chosen.
class SpawnSettings {
  public:
    SpawnSettings() {
        ::posix_spawn_file_actions_init(&actions_);
        ::posix_spawnattr_init(&attributes_);
    }
    ~SpawnSettings() {
        ::posix_spawn_file_actions_destroy(&actions_);
        ::posix_spawnattr_destroy(&attributes_);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    void connect(const ProgramIo& io) {
        const int logFlags = O_WRONLY | O_CREAT | (io.appendToLog ? O_APPEND : O_TRUNC);
        // The child carries out these actions in the order they are added. dup2 onto another
        // number also clears close-on-exec on the copy, so a descriptor opened with O_CLOEXEC
        // still reaches the program.
        if (io.inputFd >= 0) {
            ::posix_spawn_file_actions_adddup2(&actions_, io.inputFd, STDIN_FILENO);
        } else {
            ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        }
        ::posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, io.logFile.c_str(), logFlags,
                                           0666);
        // Standard error must be open by now, since standard output may be made a copy of it. As
        // copies they share one file position, so neither writes over the other even when the log
        // is not opened for appending.
        if (io.outputFd >= 0) {
            ::posix_spawn_file_actions_adddup2(&actions_, io.outputFd, STDOUT_FILENO);
        } else {
            ::posix_spawn_file_actions_adddup2(&actions_, STDERR_FILENO, STDOUT_FILENO);
        }
    }

    // This process blocks the signals it waits for and ignores the ones
    // that would end it without a word; the program must meet them as a
    // program started from a shell does.
    void resetSignals() {
        sigset_t none;
        sigemptyset(&none);
        ::posix_spawnattr_setsigmask(&attributes_, &none);
        // An ignored signal stays ignored in a started program, while a handled one falls back to
        // its default by itself, so only the ignored ones are listed.
        sigset_t ignoredHere;
        sigemptyset(&ignoredHere);
        sigaddset(&ignoredHere, SIGPIPE);
        sigaddset(&ignoredHere, SIGXFSZ);
        ::posix_spawnattr_setsigdefault(&attributes_, &ignoredHere);
        flags_ |= POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        ::posix_spawnattr_setflags(&attributes_, flags_);
    }

    // Group 0 makes the child the leader of a new group whose id is its own process id.
    void ownProcessGroup() {
        ::posix_spawnattr_setpgroup(&attributes_, 0);
        flags_ |= POSIX_SPAWN_SETPGROUP;
        ::posix_spawnattr_setflags(&attributes_, flags_);
    }

    pid_t spawn(const std::string& path, std::vector<std::string> args,
                std::vector<std::string> environment) {
        const std::vector<char*> argv = pointersTo(args);
        const std::vector<char*> envp = pointersTo(environment);
        pid_t pid = -1;
        if (const int error = ::posix_spawn(&pid, path.c_str(), &actions_, &attributes_,
                                            argv.data(), envp.data());
            error != 0) {
            // posix_spawn returns its error instead of setting errno, so it is copied there for
            // the caller.
            errno = error;
            return -1;
        }
        return pid;
    }

  private:
    posix_spawn_file_actions_t actions_{};
    posix_spawnattr_t attributes_{};
    short flags_ = 0;
};

}  // namespace

std::optional<std::string> findProgram(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t colon = folders.find(':');
        std::string folder(folders.substr(0, colon));
        // An empty entry in PATH, as in "/usr/bin::/bin" or after a last colon, means the current
        // folder.
        if (folder.empty()) {
            folder = ".";
        }
        const std::string candidate = folder + "/" + std::string(name);
        if (isExecutableFile(candidate)) {
            return candidate;
        }
        if (colon == std::string_view::npos) {
            return std::nullopt;
        }
        folders.remove_prefix(colon + 1);
    }
}

pid_t startProgram(const std::string& path, const std::vector<std::string>& args,
                   const ProgramIo& io) {
    SpawnSettings settings;
    settings.connect(io);
    settings.resetSignals();
    if (io.ownProcessGroup) {
        settings.ownProcessGroup();
    }
    return settings.spawn(path, args, environmentWith(io.environment));
}

std::optional<std::string> programOutput(const std::string& path,
                                         const std::vector<std::string>& args) {
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    // The write end is closed right after the start, whether or not it worked: while this process
    // held it, the read below would never meet the end.
    const pid_t pid = startProgram(path, args, {.logFile = "/dev/null", .outputFd = output[1]});
    ::close(output[1]);
    std::string text;
    char chunk[4096];
    // The output is read before the wait, because a program that fills the pipe stops until
    // someone reads and would never end.
    for (ssize_t count; (count = ::read(output[0], chunk, sizeof chunk)) != 0;) {
        if (count < 0 && errno != EINTR) {
            break;
        }
        // An interrupted read gives -1, which adds no text, and the loop reads again.
        text.append(chunk, static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
    }
    ::close(output[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return text;
}

std::string describeEnd(int exitStatus, int signal) {
    if (signal != 0) {
        const char* name = sigabbrev_np(signal);
        return "signal " + (name != nullptr ? "SIG" + std::string(name) : std::to_string(signal));
    }
    return "exit status " + std::to_string(exitStatus);
}

// Expects the status of a process that has ended. On Linux 256 gives "exit status 1" and 11 gives
// "signal SIGSEGV".
std::string describeEnd(int waitStatus) {
    return WIFSIGNALED(waitStatus) ? describeEnd(0, WTERMSIG(waitStatus))
                                   : describeEnd(WEXITSTATUS(waitStatus), 0);
}

}  // namespace torvex::cli
