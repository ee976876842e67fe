// The real window under a display server (Xvfb in CI): start, draw, take a
// PrintScreen file, type, move the mouse, close.  Input comes from the
// window system through xdotool, as from a user.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "frontends/sdl/screenshot.h"
#include "frontends/sdl/window.h"
#include "platform/end_requests.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/palette.h"
#include "platform/surface.h"

namespace sdl {
namespace {

namespace fs = std::filesystem;
using namespace platform;

// Runs a shell command beside the test; the test keeps polling the
// platform meanwhile, as the program would.
class Helper {
  public:
    // The child turns into a shell while the constructor returns at once in the test, so the
    // command and the polling run side by side.
    explicit Helper(const std::string& command) {
        pid_ = fork();
        if (pid_ == 0) {
            // Not from a working folder a test may have taken away.
            if (chdir("/") != 0) {
                _exit(126);
            }
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            // Reached when execl fails. _exit ends the child without running the exit handlers or
            // flushing the stdio buffers it copied from the test process, which would otherwise
            // print pending output twice.
            _exit(127);
        }
    }
    ~Helper() {
        // A child that done() has reaped must not be signalled, as its pid may already belong to
        // another process. One still running is killed and then waited for, so that no zombie is
        // left.
        if (!done()) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Asks without blocking whether the child has ended, and reaps it when it has. The answer is
    // kept in finished_, because a second waitpid for a reaped child would fail.
    bool done() {
        if (finished_) {
            return true;
        }
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            finished_ = true;
            // A child ended by a signal gives -1, the same value as before the end, so read
            // status() after done() has returned true.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return finished_;
    }
    int status() const { return status_; }

  private:
    pid_t pid_ = -1;
    bool finished_ = false;
    int status_ = -1;
};

// Polls like a waiting program until the condition holds; gives up after a
// generous bound so a broken display cannot hang the test run.
bool pollUntil(const std::function<bool()>& condition) {
    // The steady clock does not jump when the system time is set, so the bound stays 20 seconds.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < giveUp) {
        endRequested();  // a poll that takes no input away from the condition
        // The condition runs again on each round and may have effects of its own, such as reading
        // a key or adding up mouse motion. Whatever it takes is gone for the next round.
        if (condition()) {
            return true;
        }
    }
    return false;
}

// What the mouse handler was told. It lives outside the tests because the handler is a plain
// function and can capture nothing.
struct Reported {
    std::uint16_t events = 0, buttons = 0;
};
Reported reported;

void keepReport(std::uint16_t events, std::uint16_t buttons, std::int16_t, std::int16_t) {
    // Events are gathered, so a press stays visible after the release has come in a later call.
    // The buttons are overwritten, since the latest state is what counts.
    reported.events |= events;
    reported.buttons = buttons;
}

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display; the test run starts one with xvfb-run";
        }
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        folder_ = fs::temp_directory_path() / ("torvex-window-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        // Noted before the move, since TearDown has to return there. A non-empty previous_ also
        // tells TearDown that the folder was made.
        previous_ = fs::current_path();
        fs::current_path(folder_);
        resetInput();
        // The front end has to be in place before initgraph, which is what opens the window; the
        // checks below stop the test if it did not.
        setFrontEnd(&window_);
        initgraph();
        ASSERT_EQ(graphresult(), grOk);
        ASSERT_TRUE(window_.isOpen());
        windowId_ = std::to_string(SDL_GetWindowID(window_.sdlWindow()));
    }
    void TearDown() override {
        // Graphics end while the front end is still set. The pointer is cleared next, because
        // window_ dies with the fixture.
        closegraph();
        setFrontEnd(nullptr);
        // TearDown also runs after SetUp has skipped for want of a display. previous_ is empty
        // then, and there is no folder to leave or remove.
        if (!previous_.empty()) {
            fs::current_path(previous_);
            fs::remove_all(folder_);
        }
    }

    // Finds this process's window, whatever other windows the display has.
    static std::string ourWindow() {
        // --sync waits until a window matches, and --all asks for both the pid and the name.
        // getpid() runs here in the test, so it gives the window's process and not the helper's
        // shell. The closing blank lets a further xdotool command follow in the same call.
        return "xdotool search --sync --all --pid " + std::to_string(getpid()) +
               " --name '^TORVEX$' ";
    }

    // Keys and clicks sent to our window alone, so another window on the
    // same display that has the focus does not get them.
    static std::string typeKeys(const std::string& keys) {
        // %1 stands for the first window the search before it found.
        return ourWindow() + "key --window %1 " + keys;
    }
    static std::string clickLeft() { return ourWindow() + "click --window %1 1"; }

    // Moves the pointer to a point of our window.
    static std::string pointerTo(int x, int y) {
        // With --window the point counts from the window's top left corner, and --sync waits for
        // the pointer to get there.
        return ourWindow() + "mousemove --sync --window %1 " + std::to_string(x) + " " +
               std::to_string(y);
    }

    Window window_;
    fs::path folder_;
    fs::path previous_;
    std::string windowId_;
};

// Takes away root's right to search any folder while it lives, as for any
// other user; the real user id stays root, so it can be taken back.
class Unprivileged {
  public:
    // Takes effect when asked for and run as root. For another user the folder's permissions hold
    // anyway, and a failed seteuid clears active_ so that the destructor changes nothing.
    explicit Unprivileged(bool wanted) : active_(wanted && geteuid() == 0) {
        if (active_ && seteuid(nobody) != 0) {
            active_ = false;
        }
    }
    ~Unprivileged() {
        if (active_) {
            (void)seteuid(0);
        }
    }
    // A copy would give root's rights back when it died, while the first object still counts on
    // their absence.
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

  private:
    static constexpr uid_t nobody = 65534;
    bool active_;
};

// Empty for a folder that is not there.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code missing;
    // With the error code the iterator becomes an empty range on failure instead of throwing,
    // which the case of the deleted folder needs.
    for (const auto& entry : fs::directory_iterator(folder, missing)) {
        names.push_back(entry.path().filename().string());
    }
    // Folders are listed in no fixed order; sorting lets two lists be compared with ==.
    std::sort(names.begin(), names.end());
    return names;
}

void writeText(const fs::path& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is in the file on
    // return. Empty text still creates the file.
    std::ofstream(file) << text;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The file is a PNG of page 0 as the palette shows it.
::testing::AssertionResult showsPageZero(const fs::path& file) {
    png_image image{};
    // libpng's simplified interface wants the version set, and the rest zero, before reading
    // begins.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        return ::testing::AssertionFailure() << file << " is no PNG";
    }
    if (image.width != 640u || image.height != 350u) {
        // Leaving between begin and finish has to free what libpng holds; png_image_finish_read
        // does that itself.
        png_image_free(&image);
        return ::testing::AssertionFailure() << image.width << "x" << image.height;
    }
    // Set before the buffer is sized, as PNG_IMAGE_SIZE depends on the format: 640 * 350 * 3 =
    // 672000 bytes here. libpng converts whatever the file holds to these three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        return ::testing::AssertionFailure() << file << " cannot be read whole";
    }
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            const Rgb& expected = palette[pagePixels(0)[static_cast<std::size_t>(y * 640 + x)]];
            // The rows have no padding, so pixel (1, 2) is number 2 * 640 + 1 = 1281 and its red
            // byte is at 3843.
            const std::size_t at = static_cast<std::size_t>(y * 640 + x) * 3;
            if (rgb[at] != expected.r || rgb[at + 1] != expected.g || rgb[at + 2] != expected.b) {
                return ::testing::AssertionFailure() << "differs at " << x << "," << y;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

void drawTestPicture() {
    // Two halves of different colours show a picture that is shifted or mirrored. The text comes
    // after the bars, which would cover it.
    setfillstyle(solidFill, blue);
    bar(0, 0, 319, 349);
    setfillstyle(solidFill, yellow);
    bar(320, 0, 639, 349);
    setcolor(white);
    outtextxy(10, 10, "TORVEX");
    setvisualpage(0);
}

TEST_F(WindowTest, ShowsThePageAsA4To3PictureTitledTorvex) {
    EXPECT_STREQ(SDL_GetWindowTitle(window_.sdlWindow()), "TORVEX");
    drawTestPicture();
    int width = 0, height = 0;
    SDL_GetWindowSize(window_.sdlWindow(), &width, &height);
    // The tolerance is for a width rounded to whole pixels: 933 by 700 gives 3.9986.
    EXPECT_NEAR(width * 3.0 / height, 4.0, 0.02) << "opens at 4:3";
    EXPECT_EQ(height % 350, 0) << "opens with every line shown the same number of times";

    SDL_SetWindowSize(window_.sdlWindow(), 1000, 500);
    // The window system may carry out the new size later, so the size is asked for until it has
    // arrived.
    pollUntil([&] {
        SDL_GetWindowSize(window_.sdlWindow(), &width, &height);
        return width == 1000 && height == 500;
    });
    const SDL_Rect picture = window_.pictureRect();
    EXPECT_EQ(picture.h, 500);
    // 500 * 4 / 3 is 666.67, cut to 666. That leaves 334 columns, 167 on each side.
    EXPECT_EQ(picture.w, 666);
    EXPECT_EQ(picture.x, (1000 - 666) / 2) << "letterboxed in the middle";

    int outWidth = 0, outHeight = 0;
    const auto pixels = window_.readWindowPixels(outWidth, outHeight);
    // Three bytes a pixel in rows of outWidth, which is the width read back and not the page's
    // 640.
    auto rgb = [&](int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * outWidth + x) * 3;
        return std::array<int, 3>{pixels[at], pixels[at + 1], pixels[at + 2]};
    };
    const Rgb b = palette[blue], y = palette[yellow];
    // Row 250 lies well below the text. Column 10 is left of the picture's edge at 167, column 172
    // is in the blue half and column 828 in the yellow one.
    EXPECT_EQ(rgb(10, 250), (std::array<int, 3>{0, 0, 0})) << "black bar beside the picture";
    EXPECT_EQ(rgb(picture.x + 5, 250), (std::array<int, 3>{b.r, b.g, b.b}));
    EXPECT_EQ(rgb(picture.x + picture.w - 5, 250), (std::array<int, 3>{y.r, y.g, y.b}));
}

TEST_F(WindowTest, PrintScreenSavesTheShownPageAndTheProgramGetsOnlyItsKeys) {
    drawTestPicture();
    Helper typing(typeKeys("Print a F11 F11 alt+Return alt+Return shift+b"));
    std::uint16_t first = 0;
    // A key is read after kbhit has seen one, so the condition does not have to wait inside
    // readKeyWord.
    ASSERT_TRUE(pollUntil([&] { return kbhit() && (first = readKeyWord()) != 0; }));
    // The high byte is the key's scan code and the low byte its character: 0x1E and 0x61 for 'a',
    // then 0x30 and 0x42 for 'B'. As 'B' is the very next word, the keys sent between them gave
    // none.
    EXPECT_EQ(first, 0x1E61);
    ASSERT_TRUE(pollUntil([&] { return kbhit(); }));
    EXPECT_EQ(readKeyWord(), 0x3042) << "PrintScreen, F11 and Alt+Enter are the window's";
    EXPECT_TRUE(pollUntil([&] { return typing.done(); }));
    // Zero shows that xdotool found the window and sent the keys.
    EXPECT_EQ(typing.status(), 0);

    EXPECT_TRUE(showsPageZero(folder_ / "torvex-screen-000.png"));
}

// Where PrintScreen saves to, as each case leaves the current folder.  A
// screenshot that cannot be saved is reported in one line and the window
// goes on; one that can is saved whole under the lowest free name, and
// nothing that was there is replaced or written through.
TEST_F(WindowTest, PrintScreenNeverReplacesOrFollowsAndReportsWhatItCannotSave) {
    struct Case {
        const char* name;
        // Runs with the case's own empty folder as the current one, so the plain names below land
        // there.
        std::function<void()> prepare;
        const char* saved;  // nullptr: it cannot be saved
        std::function<::testing::AssertionResult()> leftAsItWas;
        bool unprivileged = false;  // root searches any folder
    };
    // Fills the field for cases that save nothing; the loop calls leftAsItWas where a file was
    // saved.
    const auto untouched = [] { return ::testing::AssertionSuccess(); };
    const Case cases[] = {
        {"torvex-screen-000.png is a symbolic link to itself",
         [] { fs::create_symlink("torvex-screen-000.png", "torvex-screen-000.png"); },
         "torvex-screen-001.png",
         [] {
             // read_symlink looks at the link itself. Following it would fail, as it leads back to
             // itself.
             return ::testing::AssertionResult(fs::read_symlink("torvex-screen-000.png") ==
                                               "torvex-screen-000.png");
         }},
        {"torvex-screen-000.png is a link to nothing",
         [] { fs::create_symlink("elsewhere.png", "torvex-screen-000.png"); },
         "torvex-screen-001.png",
         [] {
             // Writing through the link would have created elsewhere.png.
             return ::testing::AssertionResult(!fs::exists(fs::symlink_status("elsewhere.png")));
         }},
        {"torvex-screen-000.png is a link to a file",
         [] {
             writeText("kept.txt", "kept\n");
             fs::create_symlink("kept.txt", "torvex-screen-000.png");
         },
         "torvex-screen-001.png",
         [] { return ::testing::AssertionResult(readText("kept.txt") == "kept\n"); }},
        {"torvex-screen-000.png is a FIFO", [] { ::mkfifo("torvex-screen-000.png", 0600); },
         "torvex-screen-001.png",
         [] {
             return ::testing::AssertionResult(
                 fs::is_fifo(fs::symlink_status("torvex-screen-000.png")));
         }},
        {"torvex-screen-000.png is a link to a device",
         [] { fs::create_symlink("/dev/null", "torvex-screen-000.png"); }, "torvex-screen-001.png",
         [] {
             return ::testing::AssertionResult(fs::read_symlink("torvex-screen-000.png") ==
                                               "/dev/null");
         }},
        {"torvex-screen-000.png to 999 are taken",
         [] {
             // Numbers 0 to 999 use up the three-digit names, and the next free one has four
             // digits.
             for (int n = 0; n < 1000; ++n) {
                 writeText(screenshotName(n), "");
             }
         },
         "torvex-screen-1000.png",
         [] { return ::testing::AssertionResult(fs::file_size("torvex-screen-999.png") == 0); }},
        {"the folder was deleted", [] { fs::remove(fs::current_path()); }, nullptr, untouched},
        {"the folder cannot be searched",
         [] { fs::permissions(".", fs::perms::owner_read | fs::perms::owner_write); }, nullptr,
         untouched, true},
    };
    drawTestPicture();
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path here = folder_ / ("case-" + std::to_string(serial++));
        fs::create_directory(here);
        fs::current_path(here);
        c.prepare();
        // Taken after prepare, so it holds the links and files that must still be there at the
        // end.
        const std::vector<std::string> before = namesIn(here);

        // Started before the rights are dropped, so xdotool runs as the user who started the test.
        Helper typing(typeKeys("Print a"));
        ::testing::internal::CaptureStderr();
        {
            const Unprivileged asOtherUser(c.unprivileged);
            // PrintScreen is sent before 'a', so the arrival of 'a' shows the window still takes
            // input after it. The dropped rights last for this block alone.
            EXPECT_TRUE(pollUntil([] { return kbhit() && readKeyWord() == 0x1E61; }))
                << "the window goes on after PrintScreen";
        }
        const std::string reported = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(pollUntil([&] { return typing.done(); }));

        std::error_code deleted;
        // Gives the owner the folder back, so that it can be searched here and removed in
        // TearDown. The error code takes the failure when the folder was deleted.
        fs::permissions(here, fs::perms::owner_all, deleted);
        if (c.saved != nullptr) {
            EXPECT_EQ(reported, "");
            EXPECT_TRUE(showsPageZero(here / c.saved));
            std::vector<std::string> expected = before;
            expected.push_back(c.saved);
            // Sorted as namesIn sorts, by text: torvex-screen-1000.png comes between 100 and 101,
            // not at the end.
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(namesIn(here), expected) << "only the screenshot is new";
            EXPECT_TRUE(c.leftAsItWas());
        } else {
            EXPECT_TRUE(reported.starts_with("torvex: ") &&
                        std::count(reported.begin(), reported.end(), '\n') == 1 &&
                        reported.ends_with('\n'))
                << reported;
            EXPECT_EQ(namesIn(here), before) << "nothing is left";
        }
        // The next case starts from a folder that exists, even when this one was deleted.
        fs::current_path(folder_);
    }
}

TEST_F(WindowTest, MouseMotionBecomesPicturePixelsAndClicksReachTheHandler) {
    drawTestPicture();
    ASSERT_EQ(mouseReset(), -1);
    // The record outlasts a test, so it is emptied before the handler can add to it.
    reported = {};
    mouseSetHandler(31, keepReport);
    int width = 0, height = 0;
    SDL_GetWindowSize(window_.sdlWindow(), &width, &height);
    // Into the window, then a quarter of the picture across and a fifth
    // down.
    Helper entering(pointerTo(20, 20));
    ASSERT_TRUE(pollUntil([&] { return entering.done(); }));
    ASSERT_EQ(entering.status(), 0);
    // Waits for the motion of entering to show, and the read after it drops what is left, so the
    // sums below start at the point (20, 20).
    pollUntil([] { return mouseReadMotion().dx != 0; });
    (void)mouseReadMotion();
    // A quarter of 640 is 160 pixels and a fifth of 350 is 70, whatever size the window has.
    Helper moving(pointerTo(20 + width / 4, 20 + height / 5));
    int dx = 0, dy = 0;
    // One move may come in several parts, so they are added up. The bounds 158 and 68 are the
    // lowest sums the checks below accept.
    pollUntil([&] {
        const MouseMotion motion = mouseReadMotion();
        dx += motion.dx;
        dy += motion.dy;
        return moving.done() && dx >= 158 && dy >= 68;
    });
    EXPECT_NEAR(dx, 160, 2);
    EXPECT_NEAR(dy, 70, 2);

    Helper clicking(clickLeft());
    EXPECT_TRUE(pollUntil([&] {
        mousePollButtons();
        return (reported.events & leftPressed) != 0;
    }));
    // This works even if both halves of the click came during the first wait, since keepReport
    // gathers the events.
    EXPECT_TRUE(pollUntil([&] {
        mousePollButtons();
        return (reported.events & leftReleased) != 0 && reported.buttons == 0;
    }));
}

TEST_F(WindowTest, SigtermAndSighupAreRequestsToEnd) {
    drawTestPicture();
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        // Clears the request of the signal before; without it SIGHUP would pass on the strength of
        // SIGTERM.
        resetInput();
        EXPECT_FALSE(endRequested());
        // By default either signal ends the process, so the test program itself would die here if
        // the platform did not handle it.
        raise(signal);
        EXPECT_TRUE(pollUntil([] { return endRequested(); }));
    }
}

}  // namespace
}  // namespace sdl
