// The torvex program as a new user starts it: its window opens, the keys
// come from the window system (xdotool), and it ends with its closing line,
// also when it is asked to end from outside or loses its display.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "support/command.h"
#include "support/frame_names.h"
#include "support/whole_files.h"
#include "support/work_folder.h"
#include "ui/option_words.h"

namespace torvex::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A program that hangs is ended after this long, failing its test.
constexpr auto giveUp = 60s;

// In a sanitizer build the leak check stays off for the program in its
// window: the window system's libraries are unloaded when the window closes,
// and what they keep to the end can then no longer be told apart from the
// program's own memory.  The headless sessions check the program's leaks.
CommandOptions inWindow(const fs::path& dir, const std::string& display = {}) {
    CommandOptions options{.dir = dir};
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string joined = asan != nullptr ? std::string(asan) + ":" : std::string();
    options.setEnvironment.emplace_back("ASAN_OPTIONS", joined + "detect_leaks=0");
    if (!display.empty()) {
        options.setEnvironment.emplace_back("DISPLAY", display);
    }
    return options;
}

// xdotool on the test's display, or on another one.
int xdotool(const std::string& arguments, const std::string& display = {}) {
    const std::string prefix = display.empty() ? "" : "DISPLAY=" + display + " ";
    return std::system((prefix + "xdotool " + arguments).c_str());
}

// Waits until the program's window is there and gives it the focus.
int focusTheWindow(pid_t program, const std::string& display = {}) {
    return xdotool(
        "search --sync --pid " + std::to_string(program) + " --name '^TORVEX$' windowfocus --sync",
        display);
}

// Types through the window system into the focused window.  (Not sent to
// the window itself: the program may close it before the last key is up.)
int typeKeys(const std::string& keys, const std::string& display = {}) {
    return xdotool("key " + keys, display);
}

std::string repeated(const std::string& key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) {
        keys += key + " ";
    }
    return keys;
}

// The ball goes 5 pixels a key: from Sides down onto Run, which opens with
// the ball over TEST, then right over MAKE.
std::string startMakeKeys() {
    return repeated("Down", 46) + "Return " + repeated("Right", 20) + "Return";
}

// The most frames, each of about half a megabyte, drawn and written in
// seconds: long enough to be ended after its first frame.
const std::vector<std::string> longMake = {"--sides",  "100", "--levels", "30",
                                           "--frames", "999", "--name",   "LONG"};
constexpr int longMakeFrames = 999;

bool waitForFile(const fs::path& file) {
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (!fs::exists(file) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(5ms);
    }
    return fs::exists(file);
}

std::string closingLine() {
    return "Thanks for using TORVEX! (" + std::string(closingNotice) + ")\n";
}

// What a MAKE ended midway leaves: its setup file and its first frames,
// each whole, and nothing else.
void expectFirstFramesWhole(const FileContents& files) {
    EXPECT_TRUE(allWholeSceneFiles(files));
    ASSERT_TRUE(files.contains("LONG.inc"));
    const int frames = static_cast<int>(files.size()) - 1;
    EXPECT_GE(frames, 1);
    EXPECT_LT(frames, longMakeFrames) << "ended midway";
    for (const std::string& name : frameNames("LONG", frames, ".pov")) {
        EXPECT_TRUE(files.contains(name)) << name;
    }
}

// An X server of the test's own, to be killed; it picks a free display
// number itself.
class PrivateDisplay {
  public:
    PrivateDisplay() {
        int ready[2];
        if (pipe(ready) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        // The number, then a line end, once it takes connections.
        std::string number;
        char c = 0;
        while (read(ready[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(ready[0]);
        if (c == '\n' && !number.empty()) {
            name_ = ":" + number;
        }
    }
    ~PrivateDisplay() { kill(); }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    const std::string& name() const { return name_; }  // empty when it did not start
    void kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

  private:
    pid_t pid_ = -1;
    std::string name_;
};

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
    const WorkFolder folder("window");
    RunningCommand program(torvexCommand({}), inWindow(folder.path()));
    ASSERT_EQ(focusTheWindow(program.pid()), 0);
    ASSERT_EQ(typeKeys("Escape y"), 0);
    const CommandResult result = program.finishWithin(giveUp);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, closingLine());
}

// Once the window is up, SIGTERM and SIGHUP are requests to end: a MAKE
// finishes the frame it writes, and the program ends as Quit does.
TEST_F(ProgramWindow, TerminatingOrHangingUpMidMakeEndsAsQuitWithWholeFiles) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const WorkFolder folder("window");
        RunningCommand program(torvexCommand(longMake), inWindow(folder.path()));
        ASSERT_EQ(focusTheWindow(program.pid()), 0);
        ASSERT_EQ(typeKeys(startMakeKeys()), 0);
        ASSERT_TRUE(waitForFile(folder.path() / "LONG000.pov"));
        program.sendSignal(signal);
        const CommandResult result = program.finishWithin(giveUp);
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.out, closingLine());
        expectFirstFramesWhole(folder.fileContents());
    }
}

// The X server dies mid-MAKE: the program says so in a line of its own and
// ends as if asked to, with the frame it was writing finished.
TEST_F(ProgramWindow, LosingTheDisplayMidMakeEndsAsQuitWithWholeFiles) {
    PrivateDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    const WorkFolder folder("window");
    RunningCommand program(torvexCommand(longMake), inWindow(folder.path(), display.name()));
    ASSERT_EQ(focusTheWindow(program.pid(), display.name()), 0);
    ASSERT_EQ(typeKeys(startMakeKeys(), display.name()), 0);
    ASSERT_TRUE(waitForFile(folder.path() / "LONG000.pov"));
    display.kill();
    const CommandResult result = program.finishWithin(giveUp);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, closingLine());
    EXPECT_NE(result.err.find("torvex: the display went away"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("XIO"), std::string::npos) << result.err;
    expectFirstFramesWhole(folder.fileContents());
}

// Under a file-size limit no screenshot fits: it is reported, nothing is
// left, and the program goes on to its normal end.
TEST_F(ProgramWindow, AScreenshotBeyondTheFileSizeLimitLeavesNothing) {
    const WorkFolder folder("window");
    CommandOptions options = inWindow(folder.path());
    options.fileSizeLimit = 1024;
    RunningCommand program(torvexCommand({}), options);
    ASSERT_EQ(focusTheWindow(program.pid()), 0);
    ASSERT_EQ(typeKeys("Print Escape y"), 0);
    const CommandResult result = program.finishWithin(giveUp);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, closingLine());
    EXPECT_EQ(result.err, "torvex: screenshot not saved: torvex-screen-000.png: File too large\n");
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{});
}

}  // namespace
}  // namespace torvex::testing
