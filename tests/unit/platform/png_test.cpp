/*
 * Writes pixels with writeIndexedPng and reads the file back with libpng, then checks that failed
 * writes are reported. Pixels are palette indices, one byte each; libpng returns them as RGB,
 * which is compared with the palette entry. The writer accepts a path or an open file descriptor.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/palette.h"
#include "platform/png_file.h"

namespace platform {
namespace {

TEST(IndexedPng, KeepsEveryPaletteIndexAndTheStandardColors) {
    constexpr int width = 32, height = 3;
    std::vector<std::uint8_t> pixels(width * height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint8_t>(i % 16);
    }
    const auto file = std::filesystem::temp_directory_path() / "torvex-png-test.png";
    ASSERT_TRUE(writeIndexedPng(file, pixels, width, height));

    png_image image{};
    // libpng wants the version set before reading begins. The format is chosen after that and
    // before PNG_IMAGE_SIZE, which depends on it.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str()));
    EXPECT_EQ(image.width, static_cast<png_uint_32>(width));
    EXPECT_EQ(image.height, static_cast<png_uint_32>(height));
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    // Removed before the comparison, so a mismatch leaves no file behind.
    std::filesystem::remove(file);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Rgb& color = palette[pixels[i]];
        ASSERT_EQ(rgb[3 * i], color.r);
        ASSERT_EQ(rgb[3 * i + 1], color.g);
        ASSERT_EQ(rgb[3 * i + 2], color.b);
    }
    EXPECT_EQ(palette[7].r, 0xAA);
    EXPECT_EQ(palette[8].r, 0x55);
    EXPECT_EQ(palette[6].g, 0x55) << "brown, not dark yellow";
}

TEST(IndexedPng, ReportsAFileThatCannotBeWritten) {
    const std::vector<std::uint8_t> pixels(4);
    EXPECT_FALSE(writeIndexedPng("/nonexistent-folder/x.png", pixels, 2, 2));
}

// A full disk: the write's own reason comes back, for the message.
TEST(IndexedPng, ReportsWhyAWriteFailed) {
    const std::vector<std::uint8_t> pixels(64 * 64);
    // On Linux, writes to this device fail with ENOSPC.
    const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    // Cleared so that the value checked below must come from the write; it is read before close
    // can change it.
    errno = 0;
    EXPECT_FALSE(writeIndexedPng(full, pixels, 64, 64));
    EXPECT_EQ(errno, ENOSPC);
    close(full);
}

}  // namespace
}  // namespace platform
