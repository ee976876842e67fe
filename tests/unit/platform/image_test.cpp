/*
 * Checks imagesize, getimage and putimage against the pixels of the drawing page. A test saves a
 * rectangle through save, paints over or clears the page, puts the image back and compares pixel
 * by pixel. Viewport, fill style and active page belong to the shared surface, so a setting made
 * in a test holds for its later calls, including those inside save.
 */
#include <vector>

#include "support/surface_fixture.h"

namespace platform {

using torvex::testing::litPixels;
using torvex::testing::pixel;
using torvex::testing::PixelSet;
using torvex::testing::rectangleSet;
using torvex::testing::SurfaceTest;
namespace {

std::vector<std::uint8_t> save(int left, int top, int right, int bottom) {
    std::vector<std::uint8_t> image(imagesize(left, top, right, bottom));
    getimage(left, top, right, bottom, image);
    return image;
}

void drawPattern() {
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; x += 7) {
            // Runs of seven pixels whose color moves by 5 from run to run and by 1 from row to
            // row, so a copy shifted by a little does not match. At x = 7, y = 2 the color is 23 %
            // 16 = 7. The last run starts at 637 and goes past the right edge.
            setcolor((x * 3 + y) % 16);
            line(x, y, x + 6, y);
        }
    }
}

TEST_F(SurfaceTest, ImageSizeIsAHeaderAndOneBytePerPixel) {
    EXPECT_EQ(imagesize(0, 0, 0, 0), 5u);
    // Corners are inclusive, so 10 to 20 is 11 pixels, and they may be given in either order.
    EXPECT_EQ(imagesize(10, 20, 20, 30), 4u + 11u * 11u);
    EXPECT_EQ(imagesize(20, 30, 10, 20), imagesize(10, 20, 20, 30));
    EXPECT_EQ(imagesize(284, 37, 621, 285), 4u + 338u * 249u);
}

TEST_F(SurfaceTest, PuttingASavedImageBackRestoresExactlyItsPixels) {
    drawPattern();
    const PagePixels before = pagePixels(surface.activePage);
    const auto image = save(0, 19, 262, 302);

    setfillstyle(solidFill, magenta);
    // The bar reaches beyond the saved area above, below and to the right. That leaves three zones
    // to check: restored pattern, magenta border and untouched pattern.
    bar(0, 0, 300, 320);
    putimage(0, 19, image);

    const PagePixels& after = pagePixels(surface.activePage);
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            const bool inside = x <= 262 && y >= 19 && y <= 302;
            const std::size_t at = static_cast<std::size_t>(y * screenWidth + x);
            ASSERT_EQ(after[at], inside ? int{before[at]}
                                        : (x <= 300 && y <= 320 ? int{magenta} : int{before[at]}))
                << x << "," << y;
        }
    }
}

TEST_F(SurfaceTest, AnImageRecordsItsSizeNotItsPosition) {
    drawPattern();
    const auto image = save(5, 6, 15, 16);
    std::vector<int> original;
    for (int y = 6; y <= 16; ++y) {
        for (int x = 5; x <= 15; ++x) {
            original.push_back(pixel(x, y));
        }
    }
    cleardevice();
    putimage(300, 200, image);
    // Reads row by row in the order the originals were collected, so one running index pairs the
    // two positions.
    std::size_t i = 0;
    for (int y = 200; y <= 210; ++y) {
        for (int x = 300; x <= 310; ++x) {
            ASSERT_EQ(pixel(x, y), original[i++]);
        }
    }
    // The image is 11 pixels wide and high and ends at 310 and 210; the next column and row must
    // stay cleared.
    EXPECT_EQ(pixel(311, 200), black);
    EXPECT_EQ(pixel(300, 211), black);
}

TEST_F(SurfaceTest, ImagesUseViewportCoordinatesAndPutimageClips) {
    drawPattern();
    setviewport(100, 100, 149, 149, true);
    const auto image = save(0, 0, 9, 9);
    setviewport(0, 0, 639, 349, true);
    // Viewport corner 0, 0 was screen point 100, 100, so both saves must give the same bytes,
    // header included.
    EXPECT_EQ(image, save(100, 100, 109, 109));

    const PagePixels pattern = pagePixels(surface.activePage);
    setfillstyle(solidFill, lightGray);
    bar(0, 0, 639, 349);
    setviewport(100, 100, 149, 149, true);
    putimage(45, 45, image);  // only its 5x5 top-left corner lies inside
    setviewport(0, 0, 639, 349, true);
    for (int y = 140; y <= 160; ++y) {
        for (int x = 140; x <= 160; ++x) {
            const bool inside = x >= 145 && x <= 149 && y >= 145 && y <= 149;
            // Screen column 145 shows image column 0, which was saved from column 100, hence the
            // shift by 45 on both axes.
            const int source = (y - 45) * screenWidth + (x - 45);
            ASSERT_EQ(pixel(x, y),
                      inside ? int{pattern[static_cast<std::size_t>(source)]} : int{lightGray})
                << x << "," << y;
        }
    }
}

TEST_F(SurfaceTest, GetimageReadsTheDrawingPage) {
    setactivepage(1);
    setfillstyle(solidFill, cyan);
    bar(0, 0, 3, 3);
    const auto fromPage1 = save(0, 0, 3, 3);
    setactivepage(0);
    const auto fromPage0 = save(0, 0, 3, 3);
    EXPECT_EQ(fromPage1.back(), cyan);
    EXPECT_EQ(fromPage0.back(), black);
}

}  // namespace
}  // namespace platform
