/*
 * Follows the two display pages through flips, with one page drawn on while the other is shown.
 * Three values take part: the program's own activePage and the platform's drawing and visible
 * pages. The tests set all three independently and check how a call moves them together.
 */
#include "ui/screen.h"

#include <gtest/gtest.h>

#include "support/surface_fixture.h"

namespace torvex {
namespace {

using testing::allOf;
using testing::pixel;
using testing::showsText;
using testing::SurfaceTest;

struct Pages {
    int drawing;
    int shown;
    bool operator==(const Pages&) const = default;
};

class PagesTest : public testing::SurfaceTest {
  protected:
    static Pages pages() { return {platform::surface.activePage, platform::surface.visualPage}; }
    static void setPages(int active, int drawing, int shown) {
        activePage = static_cast<std::int16_t>(active);
        platform::setactivepage(drawing);
        platform::setvisualpage(shown);
    }
};

TEST_F(PagesTest, FlipShowsThePageJustDrawnAndDrawsOnTheOther) {
    // The first flip shows page 1 and moves drawing to page 0; the second swaps them back.
    setPages(1, 1, 0);
    flipPages();
    EXPECT_EQ(activePage, 0);
    EXPECT_EQ(pages(), (Pages{0, 1}));
    flipPages();
    EXPECT_EQ(activePage, 1);
    EXPECT_EQ(pages(), (Pages{1, 0}));
}

TEST_F(PagesTest, ShowActivePageShowsTheDrawingPage) {
    // Drawing and visible page become the same here, and the next flip separates them again.
    setPages(0, 0, 1);
    showActivePage();
    EXPECT_EQ(pages(), (Pages{0, 0}));
    flipPages();
    EXPECT_EQ(pages(), (Pages{1, 0}));
}

TEST_F(PagesTest, AnyOtherActivePageLeavesThePagesAlone) {
    setPages(2, 1, 0);
    flipPages();
    showActivePage();
    EXPECT_EQ(activePage, 2);
    EXPECT_EQ(pages(), (Pages{1, 0}));
}

TEST_F(PagesTest, StartUpDrawsBothPagesThenShowsPageOne) {
    // The order start-up uses: flip, draw, flip, draw, show.
    setPages(1, 0, 0);
    // activePage starts at 1 although page 0 is drawn on, so the first flip leads to page 0 and
    // the second to page 1.
    flipPages();
    EXPECT_EQ(pages(), (Pages{0, 1}));
    flipPages();
    EXPECT_EQ(pages(), (Pages{1, 0}));
    showActivePage();
    EXPECT_EQ(pages(), (Pages{1, 1}));
}

}  // namespace
}  // namespace torvex
