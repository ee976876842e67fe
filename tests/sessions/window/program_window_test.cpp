// The torvex program as a new user starts it: its window opens, the keys
// come from the window system (xdotool), and it ends with its closing line,
// also when it is asked to end from outside or loses its display.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "shown_picture.h"
#include "support/command.h"
#include "support/frame_names.h"
#include "support/screen_checks.h"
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

// The program's window, as the user sees it.  Every step waits for what
// the window shows before the next input: input sent before the program
// is ready for it goes to a screen that is not there yet, and a loaded
// machine may keep the program from reading keys for a while, so that a
// long burst would overflow its key buffer.
class ProgramWindowOnScreen {
  public:
    ProgramWindowOnScreen(pid_t program, std::string display = {})
        : display_(std::move(display)), window_(windowOfProgram(program, display_)) {}

    // Gives the window the focus once its menu shows, with the ball at its
    // start: the program is then waiting for the user.
    ::testing::AssertionResult focusOnTheMenu() {
        if (!window_) {
            return ::testing::AssertionFailure() << "the program has no window";
        }
        if (xdotool("windowfocus --sync " + std::to_string(*window_), display_) != 0) {
            return ::testing::AssertionFailure() << "the window takes no focus";
        }
        return ballComesTo(ballStart);
    }

    // From the menu's start: the ball down onto Run (5 pixels a key), which
    // opens with the ball over TEST, then right over MAKE, and Enter.
    ::testing::AssertionResult startMake() {
        Point ball = ballStart;
        if (auto moved = moveBall(ball, "Down", 46, {0, 5}); !moved) {
            return moved;
        }
        if (typeKeys("Return", display_) != 0) {
            return ::testing::AssertionFailure() << "xdotool failed";
        }
        const std::optional<Point> overTest = ballMovesFrom(ball);
        if (!overTest) {
            return ::testing::AssertionFailure() << "Run shows no ball over TEST";
        }
        ball = *overTest;
        if (auto moved = moveBall(ball, "Right", 20, {5, 0}); !moved) {
            return moved;
        }
        return typeKeys("Return", display_) == 0
                   ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << "xdotool failed";
    }

  private:
    // A few keys at a time, each batch once the ball shows where the one
    // before took it.
    ::testing::AssertionResult moveBall(Point& ball, const std::string& key, int times,
                                        Point step) {
        constexpr int keysAtOnce = 8;
        for (int done = 0; done < times;) {
            const int now = std::min(keysAtOnce, times - done);
            if (typeKeys(repeated(key, now), display_) != 0) {
                return ::testing::AssertionFailure() << "xdotool failed";
            }
            done += now;
            ball = {ball.x + now * step.x, ball.y + now * step.y};
            if (auto there = ballComesTo(ball); !there) {
                return there;
            }
        }
        return ::testing::AssertionSuccess();
    }

    template <typename Condition>
    bool shows(Condition condition) {
        const auto end = std::chrono::steady_clock::now() + giveUp;
        while (std::chrono::steady_clock::now() < end) {
            if (const std::optional<headless::Capture> picture = shownPicture(*window_, display_);
                picture && condition(*picture)) {
                return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    ::testing::AssertionResult ballComesTo(Point at) {
        if (shows([&](const headless::Capture& picture) { return ballAt(picture, at.x, at.y); })) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the window never shows the ball at " << at;
    }

    std::optional<Point> ballMovesFrom(Point from) {
        std::optional<Point> to;
        shows([&](const headless::Capture& picture) {
            to = ballAt(picture);
            return to && *to != from;
        });
        return to && *to != from ? to : std::nullopt;
    }

    std::string display_;
    std::optional<unsigned long> window_;
};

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
    ASSERT_TRUE(ProgramWindowOnScreen(program.pid()).focusOnTheMenu());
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
        ProgramWindowOnScreen window(program.pid());
        ASSERT_TRUE(window.focusOnTheMenu());
        ASSERT_TRUE(window.startMake());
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
    ProgramWindowOnScreen window(program.pid(), display.name());
    ASSERT_TRUE(window.focusOnTheMenu());
    ASSERT_TRUE(window.startMake());
    ASSERT_TRUE(waitForFile(folder.path() / "LONG000.pov"));
    display.kill();
    const CommandResult result = program.finishWithin(giveUp);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, closingLine());
    EXPECT_NE(result.err.find("torvex: the display went away"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("XIO"), std::string::npos) << result.err;
    expectFirstFramesWhole(folder.fileContents());
}

// Under a file-size limit no screenshot of the menu fits: it is reported,
// nothing is left, and the program goes on to its normal end.  (The shot
// is taken once the menu shows: the black screen before it would fit.)
TEST_F(ProgramWindow, AScreenshotBeyondTheFileSizeLimitLeavesNothing) {
    const WorkFolder folder("window");
    CommandOptions options = inWindow(folder.path());
    options.fileSizeLimit = 1024;
    RunningCommand program(torvexCommand({}), options);
    ASSERT_TRUE(ProgramWindowOnScreen(program.pid()).focusOnTheMenu());
    ASSERT_EQ(typeKeys("Print Escape y"), 0);
    const CommandResult result = program.finishWithin(giveUp);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, closingLine());
    EXPECT_EQ(result.err, "torvex: screenshot not saved: torvex-screen-000.png: File too large\n");
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{});
}

}  // namespace
}  // namespace torvex::testing
