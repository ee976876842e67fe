// Images of screen rectangles: a header of width and height (16 bits each,
// low byte first) followed by one palette index per pixel, row by row.
#include <algorithm>
#include <cstdint>

#include "platform/graphics.h"
#include "platform/surface.h"

namespace platform {
namespace {

constexpr std::size_t imageHeaderSize = 4;

// The header holds 16-bit sizes, so no image is wider or taller than this.
constexpr long long largestSide = 0xFFFF;

// 64-bit, so that corners at the ends of the int range do not overflow.
struct Extent {
    long long left, top, width, height;
};

Extent extentOf(int left, int top, int right, int bottom) {
    const long long x = std::min(left, right);
    const long long y = std::min(top, bottom);
    return {x, y, std::max(left, right) - x + 1, std::max(top, bottom) - y + 1};
}

bool recordable(const Extent& e) {
    return e.width <= largestSide && e.height <= largestSide;
}

// Pixels outside the screen read as black.
std::uint8_t readPixel(long long x, long long y) {
    const long long ax = surface.viewport.left + x;
    const long long ay = surface.viewport.top + y;
    if (ax < 0 || ax >= screenWidth || ay < 0 || ay >= screenHeight) {
        return black;
    }
    return drawingPageData()[ay * screenWidth + ax];
}

void putWord(std::span<std::uint8_t> image, std::size_t at, int value) {
    image[at] = static_cast<std::uint8_t>(value & 0xFF);
    image[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

int getWord(std::span<const std::uint8_t> image, std::size_t at) {
    return image[at] | image[at + 1] << 8;
}

}  // namespace

// A rectangle too large for an image reports a size no allocation can
// meet.
std::size_t imagesize(int left, int top, int right, int bottom) {
    const Extent e = extentOf(left, top, right, bottom);
    if (!recordable(e)) {
        return SIZE_MAX;
    }
    return imageHeaderSize + static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height);
}

// A buffer too small for the rectangle, or a rectangle too large for an
// image, leaves the buffer untouched.
void getimage(int left, int top, int right, int bottom, std::span<std::uint8_t> image) {
    const Extent e = extentOf(left, top, right, bottom);
    if (!recordable(e) || image.size() < imagesize(left, top, right, bottom)) {
        return;
    }
    putWord(image, 0, static_cast<int>(e.width));
    putWord(image, 2, static_cast<int>(e.height));
    std::size_t at = imageHeaderSize;
    for (long long y = 0; y < e.height; ++y) {
        for (long long x = 0; x < e.width; ++x) {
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
    const long long originX = left;
    const long long originY = top;
    std::size_t at = imageHeaderSize;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            plot(originX + x, originY + y, image[at++]);
        }
    }
}

}  // namespace platform
