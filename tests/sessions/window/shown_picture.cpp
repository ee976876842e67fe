/*
 * Finds a program's window with xdotool and turns what it shows into a page of palette indices, so
 * the checks for headless captures work on a real window too. The window's image is fetched
 * through Xlib, sampled once for each page pixel, and each sample is cut into channels and looked
 * up in the palette. Each call opens and closes its own display connection and keeps nothing. An
 * empty result means there was no picture to read, so a caller can simply try again.
 */
#include "shown_picture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstdio>
#include <memory>

#include "platform/palette.h"
#include "platform/surface.h"

namespace torvex::testing {

namespace {

using platform::screenHeight;
using platform::screenWidth;

// These deleters let every early return in shownPicture release the connection and the image.
struct DisplayClose {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
struct ImageDestroy {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

// A color channel of an X pixel, as 8 bits.
int channel(unsigned long pixel, unsigned long mask) {
    // An empty mask has no lowest set bit, and the shift below would be by the full width of the
    // type, which is undefined.
    if (mask == 0) {
        return 0;
    }
    const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
    const int bits = std::popcount(mask);
    // Wider channels lose their low bits, narrower ones are filled with zeros: 1023 of 10 bits
    // becomes 255, 31 of 5 bits becomes 248.
    return static_cast<int>(bits >= 8 ? value >> (bits - 8) : value << (8 - bits));
}

std::uint8_t paletteIndex(int r, int g, int b) {
    for (std::size_t i = 0; i < platform::palette.size(); ++i) {
        const platform::Rgb& c = platform::palette[i];
        if (c.r == r && c.g == g && c.b == b) {
            return static_cast<std::uint8_t>(i);
        }
    }
    // The match is exact, so a color off by one in a single channel ends here.
    return 0xFF;
}

}  // namespace

std::optional<unsigned long> windowOfProgram(int pid, const std::string& display) {
    const std::string command = (display.empty() ? "" : "DISPLAY=" + display + " ") +
                                "xdotool search --sync --pid " + std::to_string(pid) +
                                " --name '^TORVEX$'";
    // With --sync, xdotool waits until a window matches, so the read below blocks until then. Only
    // the first id is used.
    std::unique_ptr<FILE, int (*)(FILE*)> found(popen(command.c_str(), "r"), pclose);
    unsigned long window = 0;
    if (!found || std::fscanf(found.get(), "%lu", &window) != 1) {
        return std::nullopt;
    }
    return window;
}

std::optional<headless::Capture> shownPicture(unsigned long window, const std::string& display) {
    const std::unique_ptr<Display, DisplayClose> x(
        XOpenDisplay(display.empty() ? nullptr : display.c_str()));
    if (!x) {
        return std::nullopt;
    }
    XWindowAttributes attributes{};
    // XGetImage on an unmapped window raises an X error, which by default ends the process, so the
    // state is checked first.
    if (XGetWindowAttributes(x.get(), window, &attributes) == 0 ||
        attributes.map_state != IsViewable) {
        return std::nullopt;
    }
    const int width = attributes.width;
    const int height = attributes.height;
    const std::unique_ptr<XImage, ImageDestroy> image(
        XGetImage(x.get(), window, 0, 0, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap));
    if (!image) {
        return std::nullopt;
    }
    // The picture keeps its 4:3 shape in the middle of the window, as the
    // window draws it.
    int left = 0, top = 0, pictureWidth = width, pictureHeight = height;
    // Compares width / height with 4 / 3 without fractions. A 1000x600 window gives a picture 800
    // wide with 100 left at each side; 1000x900 gives one 750 high, starting at 75.
    if (width * 3 > height * 4) {
        pictureWidth = height * 4 / 3;
        left = (width - pictureWidth) / 2;
    } else {
        pictureHeight = width * 3 / 4;
        top = (height - pictureHeight) / 2;
    }
    headless::Capture picture;
    picture.pixels.resize(std::size_t{screenWidth} * screenHeight);
    for (int y = 0; y < screenHeight; ++y) {
        // The middle of each page pixel, where no scaling can take a
        // neighbour's color.
        const int windowY = top + (2 * y + 1) * pictureHeight / (2 * screenHeight);
        // Inside this loop x is the column and hides the display connection of the same name.
        for (int x = 0; x < screenWidth; ++x) {
            // In a picture twice the page's width, column 3 covers window columns 6 and 7, and
            // this picks 7.
            const int windowX = left + (2 * x + 1) * pictureWidth / (2 * screenWidth);
            const unsigned long pixel = XGetPixel(image.get(), windowX, windowY);
            picture.pixels[static_cast<std::size_t>(y * screenWidth + x)] =
                paletteIndex(channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                             channel(pixel, image->blue_mask));
        }
    }
    return picture;
}

}  // namespace torvex::testing
