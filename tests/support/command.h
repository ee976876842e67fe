// Running a program of the system, or the built torvex command, as a user
// would from a shell: arguments, a working folder, the environment, and
// what it printed and how it ended.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace torvex::testing {

struct CommandOptions {
    std::filesystem::path dir{};  // the working folder; the current one when empty
    std::vector<std::string> unsetEnvironment{};
    std::vector<std::pair<std::string, std::string>> setEnvironment{};
    std::optional<long> fileSizeLimit{};      // bytes, as ulimit -f sets it
    std::optional<long> addressSpaceLimit{};  // bytes, as ulimit -v sets it
    bool stderrOnTerminal = false;            // standard error on a pseudo-terminal
    std::filesystem::path standardInput{};    // read from this file; /dev/null when empty
};

struct CommandResult {
    int exitStatus = -1;  // -1 when a signal ended it
    int signal = 0;
    std::string out;  // standard output
    std::string err;  // standard error (what the terminal showed, with stderrOnTerminal)
};

// A program started and not yet waited for.
class RunningCommand {
  public:
    RunningCommand(const std::vector<std::string>& argv, const CommandOptions& options);
    ~RunningCommand();  // kills it if it still runs
    RunningCommand(const RunningCommand&) = delete;
    RunningCommand& operator=(const RunningCommand&) = delete;

    pid_t pid() const { return pid_; }
    void sendSignal(int signal) const;
    // Waits until the program has handlers of its own for all the signals
    // (as /proc shows them), so that a signal sent next is one it answers;
    // false when that does not come within the limit, or it ended.
    bool waitUntilCatching(const std::vector<int>& signals, std::chrono::milliseconds limit) const;
    // Reads everything it prints until it ends, and waits for it.
    CommandResult finish();
    // The same, but a program still running after that long is killed
    // (SIGKILL), so a hang cannot hold up the tests.
    CommandResult finishWithin(std::chrono::milliseconds limit);

  private:
    CommandResult finishBy(std::optional<std::chrono::steady_clock::time_point> giveUp);

    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
};

CommandResult runCommand(const std::vector<std::string>& argv, const CommandOptions& options = {});

// The built torvex command with these arguments.
std::vector<std::string> torvexCommand(std::vector<std::string> args);

// args with more after them: a command line and the options added to it.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more);

}  // namespace torvex::testing
