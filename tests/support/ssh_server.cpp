/*
 * Runs a private sshd as a child process and hands out ssh commands that reach it or a refused
 * port. The constructor makes the folders, holds the closed port, makes the keys, then tries up to
 * five free ports, writing both configs anew for each before it starts sshd. A try counts only
 * once the server takes a connection, and then pid_ is set, which started() and the destructor go
 * by. Failures are kept as text in problem_ for the caller to ask for.
 */
#include "support/ssh_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <thread>
#include <vector>

#include "support/command.h"
#include "support/work_folder.h"

extern char** environ;

namespace torvex::testing {

namespace {

namespace fs = std::filesystem;

// An absolute path, because sshd refuses to run without one: it executes itself again for its
// connections.
constexpr const char* sshd = "/usr/sbin/sshd";
constexpr int startTries = 5;
constexpr auto startLimit = std::chrono::seconds(20);

// A TCP socket bound to a port of 127.0.0.1 that the system picked.
int boundSocket(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, which asks the kernel for a free one; getsockname reads back its
    // choice. On failure port is left as it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Connects once and hangs up. It shows only that something listens on the port, not that it is
// this sshd.
bool accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected =
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// A value of a config line in double quotes, as both configs read them.
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string userName() {
    const passwd* entry = ::getpwuid(::geteuid());
    // A user id without a passwd entry falls back to root.
    return entry != nullptr ? entry->pw_name : "root";
}

}  // namespace

bool sshInstalled() {
    return fs::exists(sshd) &&
           runCommand({"sh", "-c", "command -v ssh && command -v ssh-keygen"}).exitStatus == 0;
}

SshServer::SshServer(const fs::path& folder, const SshServerSettings& settings)
    : folder_(fs::absolute(folder)), home_(folder_ / "home"), temporary_(folder_ / "tmp") {
    for (const fs::path& dir : {folder_, home_, temporary_}) {
        fs::create_directories(dir);
    }
    // Held open for the server's whole life: a bound socket that never listens refuses
    // connections, and meanwhile keeps the port from being picked for sshd.
    closedPortSocket_ = boundSocket(closedPort_);
    if (closedPortSocket_ < 0 || !makeKeys()) {
        problem_ = "cannot make the keys or a closed port";
        return;
    }
    if (::geteuid() == 0) {
        // sshd's own empty folder for its unprivileged child.
        fs::create_directories("/run/sshd");
    }
    for (int attempt = 0; attempt < startTries && !started(); ++attempt) {
        int port = 0;
        const int probe = boundSocket(port);
        if (probe < 0) {
            break;
        }
        // Another program may take the port before sshd does: then it
        // tries another.
        ::close(probe);
        writeConfigs(port, settings);
        // Only a taken port is worth another try; after a different failure the loop ends. The
        // searched text comes from sshd's log, which startOn puts into problem_. That text stays
        // even if a later try succeeds, so started() is what tells success.
        if (!startOn(port) && problem_.find("Address already in use") == std::string::npos) {
            break;
        }
    }
}

SshServer::~SshServer() {
    // Without a running server pid_ is -1, and kill with -1 would signal every process this user
    // may signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    if (closedPortSocket_ >= 0) {
        ::close(closedPortSocket_);
    }
}

bool SshServer::makeKeys() {
    for (const char* key : {"host_key", "client_key"}) {
        const CommandResult made = runCommand(
            {"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", (folder_ / key).string()});
        if (made.exitStatus != 0) {
            return false;
        }
    }
    // The client's public key becomes the whole list of keys that sshd accepts, replacing a list
    // left in the folder.
    fs::copy_file(folder_ / "client_key.pub", folder_ / "authorized_keys",
                  fs::copy_options::overwrite_existing);
    return true;
}

void SshServer::writeConfigs(int port, const SshServerSettings& settings) const {
    // Each NAME=value pair is quoted by itself, so a folder name with a space stays within one
    // SetEnv argument.
    std::string environment =
        quoted("HOME=" + home_.string()) + " " + quoted("TMPDIR=" + temporary_.string());
    if (!settings.path.empty()) {
        environment += " " + quoted("PATH=" + settings.path);
    }
    // StrictModes is off because sshd would otherwise reject the key file over the modes of the
    // folders above it, and temporary folders are often writable by all. Root login is allowed
    // because the test may run as root. ForceCommand replaces the command the client asked for, so
    // the line runs that one itself, from SSH_ORIGINAL_COMMAND, after changing to the HOME that
    // SetEnv gave.
    writeWholeFile(folder_ / "sshd_config",
                   "Port " + std::to_string(port) +
                       "\n"
                       "ListenAddress 127.0.0.1\n"
                       "HostKey " +
                       quoted((folder_ / "host_key").string()) +
                       "\n"
                       "AuthorizedKeysFile " +
                       quoted((folder_ / "authorized_keys").string()) +
                       "\n"
                       "PidFile " +
                       quoted((folder_ / "sshd.pid").string()) +
                       "\n"
                       "PermitRootLogin yes\n"
                       "PasswordAuthentication no\n"
                       "KbdInteractiveAuthentication no\n"
                       "StrictModes no\n"
                       "UsePAM no\n"
                       "SetEnv " +
                       environment +
                       "\n"
                       // The login starts in its own home, not the user's.
                       "ForceCommand cd \"$HOME\" && exec /bin/sh -c \"$SSH_ORIGINAL_COMMAND\"\n");
    // Shared by both hosts, which differ only in their port. The host key is new for each server,
    // so it is neither checked nor remembered. BatchMode makes ssh fail instead of waiting for an
    // answer at a prompt.
    const std::string common = "  User " + userName() + "\n  IdentityFile " +
                               quoted((folder_ / "client_key").string()) +
                               "\n"
                               "  IdentitiesOnly yes\n"
                               "  StrictHostKeyChecking no\n"
                               "  UserKnownHostsFile /dev/null\n"
                               "  BatchMode yes\n"
                               "  LogLevel ERROR\n";
    writeWholeFile(folder_ / "ssh_config", "Host live\n  HostName 127.0.0.1\n  Port " +
                                               std::to_string(port) + "\n" + common +
                                               "Host dead\n  HostName 127.0.0.1\n  Port " +
                                               std::to_string(closedPort_) + "\n" + common);
}

bool SshServer::startOn(int port) {
    const std::string log = (folder_ / "sshd.log").string();
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const std::string config = (folder_ / "sshd_config").string();
    // With -D sshd stays in the foreground, so the spawned pid remains the server's own. With -e
    // it logs to standard error, which goes to the log file quoted in problem_.
    std::vector<std::string> args = {sshd, "-D", "-e", "-f", config};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        // These pointers lead into args, which must stay unchanged until the spawn.
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int error = ::posix_spawn(&pid, sshd, &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        problem_ = "cannot start sshd";
        return false;
    }
    // Ready when it takes connections; gone when it could not start.
    const auto giveUp = std::chrono::steady_clock::now() + startLimit;
    while (std::chrono::steady_clock::now() < giveUp) {
        // The child is checked before the port, since another program holding the port would
        // accept the connection too. This waitpid also reaps the child, so pid_ must stay unset
        // here.
        if (::waitpid(pid, nullptr, WNOHANG) == pid) {
            problem_ = "sshd ended at once: " + readWholeFile(log);
            return false;
        }
        if (accepts(port)) {
            // Set only now; the failing paths reap the child themselves and leave the destructor
            // nothing to stop.
            pid_ = pid;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    problem_ = "sshd took no connection: " + readWholeFile(log);
    return false;
}

// With -F ssh reads this config in place of the user's and the system's, so "live" means the host
// written there.
std::string SshServer::login() const {
    return "ssh -F " + (folder_ / "ssh_config").string() + " live";
}

std::string SshServer::deadLogin() const {
    return "ssh -F " + (folder_ / "ssh_config").string() + " dead";
}

}  // namespace torvex::testing
