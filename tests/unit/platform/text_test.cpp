/*
 * Checks where text lands and which pixels it sets. glyphPixels builds the expected set straight
 * from the font's bits, and the tests compare it with what outtext and outtextxy leave on the
 * page. Other tests cover the range of characters that have glyphs and the measured size of a
 * string. The current position is shared state: outtext starts there and moves it on.
 */
#include "platform/font8x8.h"
#include "support/surface_fixture.h"

namespace platform {

using torvex::testing::litPixels;
using torvex::testing::pixel;
using torvex::testing::PixelSet;
using torvex::testing::rectangleSet;
using torvex::testing::SurfaceTest;
namespace {

// The glyph of a character as drawn at (x, y): its set pixels.
PixelSet glyphPixels(char character, int x, int y) {
    PixelSet set;
    // glyphFor returns null for a character without a glyph, so callers must pass one that the
    // font has.
    const Glyph& glyph = *glyphFor(character);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            // The highest bit is the leftmost pixel: a row byte of 0x81 would set columns 0 and 7.
            if (glyph[static_cast<std::size_t>(row)] & (0x80 >> column)) {
                set.emplace(x + column, y + row);
            }
        }
    }
    return set;
}

TEST_F(SurfaceTest, TextIsPlacedByItsTopLeftCornerEightPixelsPerCharacter) {
    setcolor(blue);
    outtextxy(6, 5, "TA");
    PixelSet expected = glyphPixels('T', 6, 5);
    // The second character starts 8 pixels on, at 6 + 8 = 14.
    const PixelSet second = glyphPixels('A', 14, 5);
    expected.insert(second.begin(), second.end());
    EXPECT_EQ(litPixels(), expected);
    EXPECT_EQ(pixel(expected.begin()->first, expected.begin()->second), blue);
}

TEST_F(SurfaceTest, EveryPrintableCharacterHasAGlyphWithinItsCell) {
    // Starts after the space, which has a glyph with no pixels set and is checked on its own
    // below.
    for (char c = 33; c <= 126; ++c) {
        ASSERT_NE(glyphFor(c), nullptr);
        const PixelSet pixels = glyphPixels(c, 0, 0);
        EXPECT_FALSE(pixels.empty()) << "character " << c;
    }
    EXPECT_TRUE(glyphPixels(' ', 0, 0).empty());
    EXPECT_EQ(glyphFor('\x7f'), nullptr);
}

TEST_F(SurfaceTest, TextLeavesTheBackgroundBetweenItsStrokes) {
    setfillstyle(solidFill, lightGray);
    bar(0, 0, 30, 20);
    setcolor(black);
    outtextxy(2, 2, "O");
    const PixelSet glyph = glyphPixels('O', 2, 2);
    for (int y = 2; y < 10; ++y) {
        for (int x = 2; x < 10; ++x) {
            // Within the cell, pixels the glyph does not set must keep the bar's color; text
            // paints no background.
            EXPECT_EQ(pixel(x, y), glyph.count({x, y}) ? black : lightGray);
        }
    }
}

TEST_F(SurfaceTest, TextWidthAndHeightAreThoseOfThe8x8Font) {
    EXPECT_EQ(textwidth(""), 0);
    EXPECT_EQ(textwidth("PGUP"), 32);
    // 57 characters of 8 pixels each.
    EXPECT_EQ(textwidth("Press any key or HOLD DOWN mouse button to return to menu"), 456);
    EXPECT_EQ(textheight("TORVEX v1.0"), 8);
}

TEST_F(SurfaceTest, OuttextAdvancesTheCurrentPositionAndOuttextxyDoesNot) {
    setcolor(white);
    moveto(120, 24);
    outtext("AB");
    outtext("C");
    // Drawn between two outtext calls on purpose. Three characters have moved the position from
    // 120 to 144, and D must still appear there.
    outtextxy(0, 100, "xyz");
    outtext("D");
    PixelSet expected;
    for (const auto& part :
         {glyphPixels('A', 120, 24), glyphPixels('B', 128, 24), glyphPixels('C', 136, 24),
          glyphPixels('x', 0, 100), glyphPixels('y', 8, 100), glyphPixels('z', 16, 100),
          glyphPixels('D', 144, 24)}) {
        expected.insert(part.begin(), part.end());
    }
    EXPECT_EQ(litPixels(), expected);
}

TEST_F(SurfaceTest, TextIsClippedAtTheViewportEdgePixelByPixel) {
    setviewport(0, 0, 11, 349, true);
    setcolor(white);
    outtextxy(4, 0, "M");
    PixelSet expected;
    for (const auto& [x, y] : glyphPixels('M', 4, 0)) {
        if (x <= 11) {
            expected.emplace(x, y);
        }
    }
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(litPixels(), expected);
}

}  // namespace
}  // namespace platform
