#include "platform/png_file.h"

#include <png.h>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/palette.h"

namespace platform {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// libpng reports errors by longjmp; the writer keeps no C++ objects with
// destructors alive across the calls that may jump.
bool writeRows(std::FILE* file, png_bytepp rows, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::array<png_color, palette.size()> colors{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        colors[i] = png_color{palette[i].r, palette[i].g, palette[i].b};
    }
    png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writeIndexedPng(const std::filesystem::path& file, std::span<const std::uint8_t> pixels,
                     int width, int height) {
    if (width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return false;
    }
    std::vector<std::uint8_t> copy(pixels.begin(), pixels.end());
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows[static_cast<std::size_t>(y)] = copy.data() + static_cast<std::ptrdiff_t>(y) * width;
    }
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        return false;
    }
    const bool written = writeRows(out.get(), rows.data(), width, height);
    return std::fclose(out.release()) == 0 && written;
}

}  // namespace platform
