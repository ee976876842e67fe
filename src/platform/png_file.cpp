/*
 * Writes palette indexes as a PNG through libpng, straight to a file descriptor. The path overload
 * opens the file and hands over to the descriptor overload, which checks the size, sets up the row
 * pointers and calls writeRows; libpng then calls back into writeData with the encoded bytes. A
 * failure jumps back to writeRows, and its cause travels in Target until it is put into errno. The
 * vectors belong to the caller of writeRows, so the jump skips no destructor.
 */
#include "platform/png_file.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <vector>

#include "platform/palette.h"

namespace platform {
namespace {

// Where libpng's output goes, and the first write error.
struct Target {
    int fd = -1;
    // Kept apart from errno, which the cleanup after a failure may change.
    int error = 0;
};

// libpng reports errors by longjmp back into writeRows, through no C++
// frame with a destructor.
extern "C" void failPng(png_structp png, png_const_charp) {
    // An error handler must not return to libpng; this makes the setjmp in writeRows return 1.
    png_longjmp(png, 1);
}
extern "C" void ignoreWarning(png_structp, png_const_charp) {}

extern "C" void writeData(png_structp png, png_bytep data, png_size_t count) {
    auto* target = static_cast<Target*>(png_get_io_ptr(png));
    while (count > 0) {
        // A write may take only part: of 100 bytes with 60 taken, the next round starts 60 further
        // on with 40 left.
        const ssize_t written = ::write(target->fd, data, count);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A write that took nothing is a full disk, as the next one
            // would say.
            target->error = written < 0 ? errno : ENOSPC;
            // Does not return, so a negative count never reaches the additions below.
            png_error(png, "write failed");
        }
        data += written;
        count -= static_cast<png_size_t>(written);
    }
}

// With a null flush function libpng may use its own, which takes the io pointer for a FILE.
extern "C" void flushNothing(png_structp) {}

bool writeRows(Target& target, png_bytepp rows, int width, int height) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failPng, ignoreWarning);
    if (png == nullptr) {
        target.error = ENOMEM;
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // Returns 0 when first reached and 1 after a failure; png and info are not changed in between,
    // so both can still be freed.
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        if (target.error == 0) {
            target.error = ENOMEM;  // libpng's other failures are allocations
        }
        return false;
    }
    png_set_write_fn(png, &target, writeData, flushNothing);
    // Eight bits a pixel match the one byte per index in the rows.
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

bool writeIndexedPng(int fd, std::span<const std::uint8_t> pixels, int width, int height) {
    if (width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        errno = EINVAL;
        return false;
    }
    // libpng takes pointers to non-const rows, so it gets a copy.
    std::vector<std::uint8_t> copy(pixels.begin(), pixels.end());
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows[static_cast<std::size_t>(y)] = copy.data() + static_cast<std::ptrdiff_t>(y) * width;
    }
    Target target{fd};
    if (!writeRows(target, rows.data(), width, height)) {
        errno = target.error;
        return false;
    }
    return true;
}

bool writeIndexedPng(const std::filesystem::path& file, std::span<const std::uint8_t> pixels,
                     int width, int height) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    const bool written = writeIndexedPng(fd, pixels, width, height);
    // Closing comes first so that the descriptor is released even after a failed write.
    return ::close(fd) == 0 && written;
}

}  // namespace platform
