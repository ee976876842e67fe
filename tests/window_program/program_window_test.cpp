// The torvex program as a new user starts it: its window opens, the keys
// come from the window system (xdotool), and it ends with its closing line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "ui/option_words.h"

namespace {

namespace fs = std::filesystem;

// In a sanitizer build the leak check stays off for the program in its
// window: the window system's libraries are unloaded when the window closes,
// and what they keep to the end can then no longer be told apart from the
// program's own memory.  The headless sessions check the program's leaks.
void keepLeakCheckOff() {
    const char* options = std::getenv("ASAN_OPTIONS");
    const std::string joined = options != nullptr ? std::string(options) + ":" : std::string();
    setenv("ASAN_OPTIONS", (joined + "detect_leaks=0").c_str(), 1);
}

// The program running in a folder of its own, its standard output kept in
// a file there.
class ProgramProcess {
  public:
    ProgramProcess() {
        std::string pattern = (fs::temp_directory_path() / "torvex-window-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            dir_ = pattern;
        }
        pid_ = fork();
        if (pid_ == 0) {
            const std::string output = (dir_ / "stdout.txt").string();
            const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0 || chdir(dir_.c_str()) != 0) {
                _exit(126);
            }
            keepLeakCheckOff();
            execl(TORVEX_EXECUTABLE, TORVEX_EXECUTABLE, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~ProgramProcess() {
        if (!status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    pid_t pid() const { return pid_; }

    // The exit status, or nothing when the program neither ended by itself
    // within a generous bound nor was ended by a signal.
    std::optional<int> waitForExit() {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!status_ && std::chrono::steady_clock::now() < giveUp) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        return status_;
    }

    std::string output() const {
        std::ifstream in(dir_ / "stdout.txt");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

  private:
    fs::path dir_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Waits until the program's window is there and gives it the focus.
int focusTheWindow(pid_t program) {
    const std::string command = "xdotool search --sync --pid " + std::to_string(program) +
                                " --name '^TORVEX$' windowfocus --sync";
    return std::system(command.c_str());
}

// Types through the window system into the focused window.  (Not sent to
// the window itself: the program may close it before the last key is up.)
int typeKeys(const std::string& keys) {
    return std::system(("xdotool key " + keys).c_str());
}

std::string closingLine() {
    return "Thanks for using TORVEX! (" + std::string(torvex::closingNotice) + ")\n";
}

class ProgramWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display; the test run starts one with xvfb-run";
        }
        if (std::system("command -v xdotool > /dev/null") != 0) {
            GTEST_SKIP() << "xdotool is not installed (tools/install-deps.sh installs it)";
        }
    }
};

TEST_F(ProgramWindow, EscThenYQuitsWithTheClosingLine) {
    ProgramProcess program;
    ASSERT_EQ(focusTheWindow(program.pid()), 0);
    ASSERT_EQ(typeKeys("Escape y"), 0);
    EXPECT_EQ(program.waitForExit(), 0);
    EXPECT_EQ(program.output(), closingLine());
}

TEST_F(ProgramWindow, TerminatingTheProgramEndsItAsQuitDoes) {
    ProgramProcess program;
    // Once the window is up the window system turns SIGTERM into a request
    // to end.
    ASSERT_EQ(focusTheWindow(program.pid()), 0);
    kill(program.pid(), SIGTERM);
    EXPECT_EQ(program.waitForExit(), 0);
    EXPECT_EQ(program.output(), closingLine());
}

}  // namespace
