/*
 * Checks the split between the page that is drawn on and the page that is shown, and what
 * initgraph resets. setactivepage directs drawing and setvisualpage selects what shownPixels
 * returns, each without moving the other. A start that fails leaves its result for graphresult,
 * which clears it on reading.
 */
#include <string>

#include "support/surface_fixture.h"

namespace platform {

using torvex::testing::litPixels;
using torvex::testing::pixel;
using torvex::testing::PixelSet;
using torvex::testing::rectangleSet;
using torvex::testing::SurfaceTest;
namespace {

TEST_F(SurfaceTest, DrawingGoesToTheDrawingPageWhateverPageIsShown) {
    setactivepage(1);
    setvisualpage(0);
    setfillstyle(solidFill, red);
    bar(0, 0, 9, 9);
    EXPECT_EQ(pagePixels(1)[0], red);
    EXPECT_EQ(pagePixels(0)[0], black);
    EXPECT_EQ(shownPixels()[0], black);
    setvisualpage(1);
    EXPECT_EQ(shownPixels()[0], red);
}

TEST_F(SurfaceTest, PagesOutsideZeroAndOneAreIgnored) {
    // Both pages are put on 1 first, so an ignored call can be told from one that falls back to 0.
    setactivepage(1);
    setvisualpage(1);
    setactivepage(2);
    setvisualpage(-1);
    EXPECT_EQ(surface.activePage, 1);
    EXPECT_EQ(surface.visualPage, 1);
}

TEST_F(SurfaceTest, GraphicsModeStartsBlackOnPageZeroWithTheWholeScreenAsViewport) {
    // Page, viewport and color are moved off their starting values, so the checks below show that
    // initgraph restores them.
    setactivepage(1);
    setfillstyle(solidFill, red);
    bar(0, 0, 639, 349);
    setviewport(10, 10, 20, 20, true);
    setcolor(blue);
    initgraph();
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(surface.activePage, 0);
    EXPECT_EQ(surface.visualPage, 0);
    EXPECT_EQ(pagePixels(1)[640 * 350 - 1], black);
    EXPECT_EQ(getcolor(), white);
    // This one-pixel line lies outside the small viewport set above and shows up only if the whole
    // screen is in use again.
    line(639, 349, 639, 349);
    EXPECT_EQ(pixel(639, 349), white);
}

class FailingDisplay : public FrontEnd {
  public:
    std::string open() override { return "No available video device"; }
    void close() override {}
    void pump(bool) override {}
    void pageShown() override {}
};

TEST_F(SurfaceTest, AFailedStartReportsTheDisplaysReason) {
    FailingDisplay display;
    setFrontEnd(&display);
    initgraph();
    // The display is a local object, so the platform must let go of it before the test returns.
    setFrontEnd(nullptr);
    // Kept in a variable because a second read would give grOk and lose the error.
    const int result = graphresult();
    EXPECT_LT(result, 0);
    EXPECT_NE(grapherrormsg(result).find("No available video device"), std::string::npos);
    EXPECT_EQ(graphresult(), grOk) << "reading the result resets it";
    EXPECT_EQ(grapherrormsg(grOk), "No error");
}

}  // namespace
}  // namespace platform
