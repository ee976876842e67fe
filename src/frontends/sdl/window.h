// The window the program runs in: it shows the shown page as a 4:3
// picture and turns the window system's input into the PC's.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/front_end.h"

namespace sdl {

using Clock = std::chrono::steady_clock;

class Window : public platform::FrontEnd {
  public:
    Window() = default;
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    std::string displayMissing() const override;
    std::string open() override;
    void close() override;
    void pump(bool waiting) override;
    void pageShown() override;

    // For tests: the picture as the window shows it (RGB, row by row) and
    // where in the window it lies.
    bool isOpen() const { return window_ != nullptr; }
    SDL_Window* sdlWindow() const { return window_; }
    std::vector<std::uint8_t> readWindowPixels(int& width, int& height);
    SDL_Rect pictureRect() const;

  private:
    bool usable() const { return window_ != nullptr && !lost_; }
    void pumpEvents(bool waiting);
    void showPage();
    void destroy();
    void displayLost();
    void handle(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& key);
    void handleText(const char* text);
    void handleMotion(const SDL_MouseMotionEvent& motion);
    void drainEvents();
    bool shownPageChanged() const;
    void renderPicture();
    void present();
    void waitUntil(Clock::time_point when);
    void useVsync(bool on);
    void toggleFullscreen();
    void takeScreenshot();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Clock::duration refresh_{std::chrono::microseconds(16667)};
    Clock::time_point lastPresent_{};
    Clock::time_point lastFlip_{};
    Clock::time_point lastPump_{};
    std::uint64_t presentedVersion_ = 0;
    int presentedPage_ = -1;
    bool vsync_ = true;
    bool lost_ = false;         // the display went away: the window is gone for good
    bool exposed_ = true;       // the window needs drawing again whatever the page did
    double motionRestX_ = 0.0;  // picture pixels not yet handed on
    double motionRestY_ = 0.0;
};

}  // namespace sdl
