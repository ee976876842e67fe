// Images of screen rectangles: a header of width and height (16 bits each,
// low byte first) followed by one palette index per pixel, row by row.
#include <algorithm>

#include "platform/graphics.h"
#include "platform/surface.h"

namespace platform {
namespace {

constexpr std::size_t imageHeaderSize = 4;

struct Extent {
    int left, top, width, height;
};

Extent extentOf(int left, int top, int right, int bottom) {
    const int x = std::min(left, right);
    const int y = std::min(top, bottom);
    return {x, y, std::max(left, right) - x + 1, std::max(top, bottom) - y + 1};
}

// Pixels outside the screen read as black.
std::uint8_t readPixel(int x, int y) {
    const int ax = surface.viewport.left + x;
    const int ay = surface.viewport.top + y;
    if (ax < 0 || ax >= screenWidth || ay < 0 || ay >= screenHeight) {
        return black;
    }
    const auto& page = surface.pages[static_cast<std::size_t>(surface.activePage)];
    return page[static_cast<std::size_t>(ay) * screenWidth + static_cast<std::size_t>(ax)];
}

void putWord(std::span<std::uint8_t> image, std::size_t at, int value) {
    image[at] = static_cast<std::uint8_t>(value & 0xFF);
    image[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

int getWord(std::span<const std::uint8_t> image, std::size_t at) {
    return image[at] | image[at + 1] << 8;
}

}  // namespace

std::size_t imagesize(int left, int top, int right, int bottom) {
    const Extent e = extentOf(left, top, right, bottom);
    return imageHeaderSize + static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height);
}

// A buffer too small for the rectangle is left untouched.
void getimage(int left, int top, int right, int bottom, std::span<std::uint8_t> image) {
    const Extent e = extentOf(left, top, right, bottom);
    if (image.size() < imagesize(left, top, right, bottom) || e.width > 0xFFFF ||
        e.height > 0xFFFF) {
        return;
    }
    putWord(image, 0, e.width);
    putWord(image, 2, e.height);
    std::size_t at = imageHeaderSize;
    for (int y = 0; y < e.height; ++y) {
        for (int x = 0; x < e.width; ++x) {
            image[at++] = readPixel(e.left + x, e.top + y);
        }
    }
}

// Copy mode: every pixel of the image replaces the one under it, clipped
// like any drawing.
void putimage(int left, int top, std::span<const std::uint8_t> image, int /*mode*/) {
    noteDrawing();
    if (image.size() < imageHeaderSize) {
        return;
    }
    const int width = getWord(image, 0);
    const int height = getWord(image, 2);
    if (image.size() <
        imageHeaderSize + static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return;
    }
    std::size_t at = imageHeaderSize;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            plot(left + x, top + y, image[at++]);
        }
    }
}

}  // namespace platform
