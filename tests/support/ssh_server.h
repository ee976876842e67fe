// A real OpenSSH server on 127.0.0.1 for the tests of rendering on other
// machines: Debian's sshd in the foreground as the test's child, on a free
// port, with its own host key, the client's key and both configs in a
// folder of the test.  Its logins are the user who runs the test, and each
// runs its command in a home folder of the server's own, with HOME and
// TMPDIR set to its own folders, so that a test sees everything a render
// leaves on the "host".
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace torvex::testing {

// Whether sshd, ssh and ssh-keygen are installed.
bool sshInstalled();

struct SshServerSettings {
    std::string path{};  // the PATH of its logins; the test's own when empty
};

class SshServer {
  public:
    // Starts it in folder, made if missing; started() says whether it runs.
    explicit SshServer(const std::filesystem::path& folder, const SshServerSettings& settings = {});
    ~SshServer();  // stops it and waits for it
    SshServer(const SshServer&) = delete;
    SshServer& operator=(const SshServer&) = delete;

    bool started() const { return pid_ > 0; }
    // Why it did not start.
    const std::string& problem() const { return problem_; }

    // The ssh command that logs into it, as a hosts file takes it.
    std::string login() const;
    // One that finds this machine's port closed ("Connection refused").
    std::string deadLogin() const;
    // Its logins' home and temporary folder.
    const std::filesystem::path& home() const { return home_; }
    const std::filesystem::path& temporary() const { return temporary_; }

  private:
    bool makeKeys();
    void writeConfigs(int port, const SshServerSettings& settings) const;
    bool startOn(int port);

    std::filesystem::path folder_;
    std::filesystem::path home_;
    std::filesystem::path temporary_;
    int closedPortSocket_ = -1;  // bound and never listening
    int closedPort_ = 0;
    pid_t pid_ = -1;
    std::string problem_;
};

}  // namespace torvex::testing
