#include "frontends/sdl/window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "frontends/sdl/end_requests.h"
#include "frontends/sdl/keymap.h"
#include "frontends/sdl/screenshot.h"
#include "platform/end_requests.h"
#include "platform/graphics.h"
#include "platform/mouse_driver.h"
#include "platform/palette.h"
#include "platform/surface.h"

namespace sdl {
namespace {

using namespace std::chrono_literals;
using platform::screenHeight;
using platform::screenWidth;

// Input is fetched from the window system at most this often while the
// program is busy, so its frequent key tests stay cheap.
constexpr auto pumpInterval = 1ms;
// Where the display reports no refresh rate, or flips come back at once
// (no vertical sync), they are paced at this rate.
constexpr int fallbackRefreshRate = 60;
// With nothing new to show, a waiting program is woken by input, which ends
// the wait, or by a signal, which interrupts it: the timeout is only a
// safety net, and a long one keeps an idle menu from costing CPU.
constexpr auto idleWait = 250ms;

// The window opens with the 350 lines shown as a whole multiple of
// themselves, as large as fits comfortably on the desktop.
SDL_Point openingSize() {
    SDL_Rect usable{0, 0, 1280, 1024};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int lineScale = std::max(1, static_cast<int>(usable.h * 0.85 / screenHeight));
    const int height = lineScale * screenHeight;
    return {height * 4 / 3, height};
}

constexpr std::array<Uint32, 16> argbPalette() {
    std::array<Uint32, 16> colors{};
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const platform::Rgb& c = platform::palette[i];
        colors[i] = 0xFF000000u | Uint32{c.r} << 16 | Uint32{c.g} << 8 | Uint32{c.b};
    }
    return colors;
}

constexpr std::array<Uint32, 16> pixelColors = argbPalette();

// A video driver the user chose is the user's choice.  Otherwise only a
// window system shows the window: SDL's other drivers would run on with no
// window anywhere, waiting for input nobody can give.
bool driverChosenByUser() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    return chosen != nullptr && *chosen != '\0';
}

bool windowSystemDriver(const char* driver) {
    return driver != nullptr &&
           (std::string_view(driver) == "x11" || std::string_view(driver) == "wayland");
}

bool environmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

constexpr const char* noWindowSystem = "no X11 or Wayland display";

}  // namespace

Window::~Window() {
    close();
}

std::string Window::displayMissing() const {
    if (driverChosenByUser() || environmentSet("DISPLAY") || environmentSet("WAYLAND_DISPLAY")) {
        return {};
    }
    return noWindowSystem;
}

std::string Window::open() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // crisp nearest-neighbour pixels
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return SDL_GetError();
    }
    if (!driverChosenByUser() && !windowSystemDriver(SDL_GetCurrentVideoDriver())) {
        SDL_Quit();
        return noWindowSystem;
    }
    const SDL_Point size = openingSize();
    window_ = SDL_CreateWindow("TORVEX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                               size.y, SDL_WINDOW_RESIZABLE);
    if (window_ != nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
        if (renderer_ == nullptr) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (renderer_ != nullptr) {
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, screenWidth, screenHeight);
    }
    if (texture_ == nullptr) {
        std::string reason = SDL_GetError();
        close();
        return reason;
    }
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    const int rate =
        SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0
            ? mode.refresh_rate
            : fallbackRefreshRate;
    refresh_ =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    platform::feedMousePresent(true);
    SDL_StartTextInput();  // printable keys arrive as text in the user's layout
    lost_ = false;
    catchHangups();
    watchDisplay(window_);
    exposed_ = true;
    present();
    return {};
}

// After the display went away nothing of SDL is touched, not even to let
// it go.
void Window::close() {
    if (!lost_ && !callSdl([&] { destroy(); })) {
        lost_ = true;
    }
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
}

void Window::destroy() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_Quit();
    }
}

void Window::pump(bool waiting) {
    if (!usable()) {
        return;
    }
    if (!callSdl([&] { pumpEvents(waiting); })) {
        displayLost();
    }
}

void Window::pageShown() {
    if (usable() && !callSdl([&] { showPage(); })) {
        displayLost();
    }
}

// The program ends as when the window is closed; what it still draws goes
// nowhere.
void Window::displayLost() {
    lost_ = true;
    std::fputs("torvex: the display went away; ending\n", stderr);
    platform::feedEndRequest();
}

// Busy: fetch input about once a millisecond.  Waiting: show what changed
// at the next refresh, and otherwise sleep until input or a signal comes.
void Window::pumpEvents(bool waiting) {
    const Clock::time_point now = Clock::now();
    if (!waiting) {
        if (now - lastPump_ < pumpInterval) {
            return;
        }
        lastPump_ = now;
        drainEvents();
        if (shownPageChanged() && now - lastPresent_ >= refresh_) {
            present();
        }
        return;
    }
    lastPump_ = now;
    drainEvents();
    if (shownPageChanged()) {
        waitUntil(lastPresent_ + refresh_);
        // Input may end the wait early; the next poll presents then.
        if (Clock::now() - lastPresent_ >= refresh_) {
            present();
        }
        return;
    }
    waitUntil(now + idleWait);
}

// A paced flip takes effect at the display's next refresh, which paces the
// program's animation.  An unpaced flip only
// fetches input now and then, and the page reaches the window at the next
// refresh, from here or from the next poll.
void Window::showPage() {
    const bool paced = platform::flipsPaced();
    useVsync(paced);
    if (!paced) {
        const Clock::time_point now = Clock::now();
        if (now - lastPump_ >= pumpInterval) {
            lastPump_ = now;
            drainEvents();
        }
        if (now - lastPresent_ >= refresh_) {
            present();
        }
        return;
    }
    drainEvents();
    present();
    const Clock::time_point now = Clock::now();
    // With vertical sync the present has waited for the retrace.  Without
    // it (or when the display queues frames) wait out the rest here.
    if (now - lastFlip_ < refresh_ * 3 / 4) {
        std::this_thread::sleep_until(lastFlip_ + refresh_);
    }
    lastFlip_ = Clock::now();
}

// With vertical sync a present waits for the retrace, which an unpaced
// flip must not.
void Window::useVsync(bool on) {
    if (on != vsync_) {
        vsync_ = on;
        SDL_RenderSetVSync(renderer_, on ? 1 : 0);
    }
}

// Sleeps in the window system's event wait, so input ends the sleep.
void Window::waitUntil(Clock::time_point when) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(when - Clock::now()).count();
    if (left <= 0) {
        return;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(left)) != 0) {
        handle(event);
        drainEvents();
    }
}

void Window::drainEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle(event);
    }
}

bool Window::shownPageChanged() const {
    const int page = platform::surface.visualPage;
    return exposed_ || page != presentedPage_ ||
           platform::surface.pageVersion[static_cast<std::size_t>(page)] != presentedVersion_;
}

SDL_Rect Window::pictureRect() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // The picture keeps the 4:3 shape of the monitor; the rest is black.
    if (width * 3 > height * 4) {
        const int pictureWidth = height * 4 / 3;
        return {(width - pictureWidth) / 2, 0, pictureWidth, height};
    }
    const int pictureHeight = width * 3 / 4;
    return {0, (height - pictureHeight) / 2, width, pictureHeight};
}

// Puts the shown page into the window's back buffer, letterboxed.
void Window::renderPicture() {
    const int page = platform::surface.visualPage;
    const platform::PagePixels& pixels = platform::pagePixels(page);
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &target, &pitch) == 0) {
        for (int y = 0; y < screenHeight; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(target) + y * pitch);
            const std::uint8_t* source = pixels.data() + y * screenWidth;
            for (int x = 0; x < screenWidth; ++x) {
                row[x] = pixelColors[source[x] & 15];
            }
        }
        SDL_UnlockTexture(texture_);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect picture = pictureRect();
    SDL_RenderCopy(renderer_, texture_, nullptr, &picture);
    presentedPage_ = page;
    presentedVersion_ = platform::surface.pageVersion[static_cast<std::size_t>(page)];
    exposed_ = false;
}

void Window::present() {
    renderPicture();
    SDL_RenderPresent(renderer_);
    lastPresent_ = Clock::now();
}

void Window::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:  // the window closed, or SIGINT / SIGTERM
            platform::feedEndRequest();
            break;
        case SDL_WINDOWEVENT:
            exposed_ = true;
            break;
        case SDL_KEYDOWN:
            handleKey(event.key);
            break;
        case SDL_TEXTINPUT:
            handleText(event.text.text);
            break;
        case SDL_MOUSEMOTION:
            handleMotion(event.motion);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const std::uint16_t bit =
                event.button.button == SDL_BUTTON_LEFT     ? platform::leftButtonBit
                : event.button.button == SDL_BUTTON_RIGHT  ? platform::rightButtonBit
                : event.button.button == SDL_BUTTON_MIDDLE ? platform::middleButtonBit
                                                           : 0;
            platform::feedMouseButton(bit, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        default:
            break;
    }
}

// Alt+Enter, F11 and PrintScreen belong to the window, not the program.
void Window::handleKey(const SDL_KeyboardEvent& key) {
    const SDL_Scancode scancode = key.keysym.scancode;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    if (scancode == SDL_SCANCODE_F11 ||
        (alt && (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER))) {
        if (key.repeat == 0) {
            toggleFullscreen();
        }
        return;
    }
    if (scancode == SDL_SCANCODE_PRINTSCREEN) {
        if (key.repeat == 0) {
            takeScreenshot();
        }
        return;
    }
    // A held key repeats through the window system's own key repeat.
    if (typesText(scancode, key.keysym.mod)) {
        return;  // its character comes as text input, in the user's layout
    }
    if (const std::uint16_t word = keyWordFor(scancode, key.keysym.mod); word != 0) {
        platform::feedKeyWord(word);
    }
}

// Typed characters, as the user's keyboard layout gives them.  Characters
// beyond ASCII have no PC key word and are left out; so is the text of
// Ctrl and Alt combinations, which come as key presses.
void Window::handleText(const char* text) {
    if ((SDL_GetModState() & (KMOD_CTRL | KMOD_LALT)) != 0) {
        return;
    }
    for (; *text != '\0'; ++text) {
        if (const std::uint16_t word = keyWordForText(*text); word != 0) {
            platform::feedKeyWord(word);
        }
    }
}

// Window pixels become picture pixels; fractions are kept so slow motion
// is not lost.
void Window::handleMotion(const SDL_MouseMotionEvent& motion) {
    const SDL_Rect picture = pictureRect();
    const SDL_Point at{motion.x, motion.y};
    SDL_ShowCursor(SDL_PointInRect(&at, &picture) ? SDL_DISABLE : SDL_ENABLE);
    if (picture.w <= 0 || picture.h <= 0) {
        return;
    }
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    // Motion comes in window units, the picture is measured in output
    // pixels; they differ on high-density displays.
    const double unitsX = windowWidth > 0 ? static_cast<double>(outputWidth) / windowWidth : 1.0;
    const double unitsY = windowHeight > 0 ? static_cast<double>(outputHeight) / windowHeight : 1.0;
    motionRestX_ += motion.xrel * unitsX * screenWidth / picture.w;
    motionRestY_ += motion.yrel * unitsY * screenHeight / picture.h;
    const int dx = static_cast<int>(std::trunc(motionRestX_));
    const int dy = static_cast<int>(std::trunc(motionRestY_));
    motionRestX_ -= dx;
    motionRestY_ -= dy;
    platform::feedMouseMotion(dx, dy);
}

void Window::toggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    exposed_ = true;
}

// A screenshot that cannot be saved is only reported: the program goes on.
void Window::takeScreenshot() {
    const ScreenshotResult saved =
        saveScreenshot(platform::shownPixels(), screenWidth, screenHeight);
    if (!saved.error.empty()) {
        std::fprintf(stderr, "torvex: %s\n", saved.error.c_str());
    }
}

// Reads the back buffer before it is presented: after a present its
// contents are undefined.
std::vector<std::uint8_t> Window::readWindowPixels(int& width, int& height) {
    renderPicture();
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) *
                                     static_cast<std::size_t>(height) * 3);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(), width * 3);
    SDL_RenderPresent(renderer_);
    lastPresent_ = Clock::now();
    return pixels;
}

}  // namespace sdl
