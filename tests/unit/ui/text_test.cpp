/*
 * Draws texts and numbers on the test surface and compares the pixels with the expected string in
 * the expected color. Numbers are turned into text first, reals with two decimals, so the tests
 * also cover the conversion and the limit of its buffer.
 */
#include "ui/text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/surface_fixture.h"

namespace torvex {
namespace {

using testing::allOf;
using testing::pixel;
using testing::showsText;
using testing::SurfaceTest;

using TextTest = testing::SurfaceTest;

TEST_F(TextTest, DrawTextPlacesByTopLeftAndRestoresTheColor) {
    // Green differs from the text color, so a color that was not restored shows up.
    platform::setcolor(platform::green);
    drawText(40, 30, platform::blue, "Sides");
    EXPECT_EQ(platform::getcolor(), platform::green);
    EXPECT_TRUE(showsText(40, 30, platform::blue, "Sides", platform::black));
}

TEST_F(TextTest, NumbersAreFormattedLikePrintf) {
    struct Case {
        double value;
        const char* text;
    };
    const Case reals[] = {{1.0, "1.00"}, {0.5, "0.50"}, {12.75, "12.75"}, {1.234, "1.23"}};
    for (const Case& c : reals) {
        // Each value is drawn at the same place, so the previous one has to be cleared first.
        platform::cleardevice();
        drawReal(100, 100, platform::blue, c.value);
        EXPECT_TRUE(showsText(100, 100, platform::blue, c.text, platform::black)) << c.text;
    }
    const int ints[] = {-4, 0, 3, 32767, -32768};
    for (int value : ints) {
        platform::cleardevice();
        drawInt(100, 100, platform::blue, value);
        const std::string text = std::to_string(value);
        EXPECT_TRUE(showsText(100, 100, platform::blue, text, platform::black)) << text;
    }
}

TEST_F(TextTest, AHugeRealIsCutAtTheBufferNotWrittenPastIt) {
    // 1e99 prints with 99 digits before the point; the 80-character buffer
    // keeps the first 79 characters.
    std::array<char, 200> full{};
    // The double nearest to 1e99 lies just below it, hence 99 digits and not 100. With the point
    // and two decimals that makes 102 characters, which proves that the text is longer than the
    // 80-character buffer.
    std::snprintf(full.data(), full.size(), "%.2f", 1e99);
    ASSERT_EQ(std::string(full.data()).size(), 102u);
    drawReal(0, 100, platform::blue, 1e99);
    EXPECT_TRUE(showsText(0, 100, platform::blue, std::string(full.data(), 79), platform::black));
}

}  // namespace
}  // namespace torvex
