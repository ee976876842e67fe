/*
 * Checks that a rectangle of the page can be copied away, painted over and put back pixel for
 * pixel. The saved copy is not tied to its origin: it can be drawn at another place, and it can be
 * filled again from the page.
 */
#include "ui/save_under.h"

#include <gtest/gtest.h>

#include "support/surface_fixture.h"

namespace torvex {
namespace {

using testing::allOf;
using testing::pixel;
using testing::showsText;
using testing::SurfaceTest;

using SaveUnderTest = testing::SurfaceTest;

// Neighbors differ by 7 across and by 3 down, modulo 16, so a copy that is off by one pixel in
// either direction does not match.
void paintPattern() {
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            platform::setfillstyle(platform::solidFill, (x * 7 + y * 3) % 16);
            platform::bar(x, y, x, y);
        }
    }
}

TEST_F(SaveUnderTest, RestoringGivesBackExactlyThePixelsSaved) {
    paintPattern();
    // This has to be a copy of the page, since the drawing below changes the page itself.
    const platform::PagePixels before = platform::pagePixels(platform::surface.activePage);

    const SaveUnder save = saveWindow(10, 5, 40, 50);
    EXPECT_EQ(save.size, platform::imagesize(10, 5, 40, 50));
    platform::setfillstyle(platform::solidFill, platform::white);
    // The bar is larger than the saved window, so a restore that wrote too much would spoil the
    // white around it.
    platform::bar(0, 0, 59, 59);
    restoreWindow(save, 10, 5);

    const platform::PagePixels& after = platform::pagePixels(platform::surface.activePage);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            const bool inside = x >= 10 && x <= 40 && y >= 5 && y <= 50;
            const int i = y * platform::screenWidth + x;
            ASSERT_EQ(after[i], inside ? before[i] : std::uint8_t{platform::white})
                << x << "," << y;
        }
    }
}

TEST_F(SaveUnderTest, ACopyCanBePutElsewhereAndRefreshedInPlace) {
    paintPattern();
    SaveUnder save = saveWindow(0, 0, 3, 3);
    restoreWindow(save, 100, 100);
    EXPECT_EQ(pixel(101, 102), pixel(1, 2));

    platform::setfillstyle(platform::solidFill, platform::yellow);
    platform::bar(0, 0, 3, 3);
    // The same save now holds yellow, which can only come from this second reading of the page.
    refreshWindow(save, 0, 0, 3, 3);
    restoreWindow(save, 100, 100);
    EXPECT_TRUE(allOf(100, 100, 103, 103, platform::yellow));
}

}  // namespace
}  // namespace torvex
