// Saving a page as a PNG file with the 16 palette colors.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace platform {

// Writes width x height palette indexes (row by row) as an indexed PNG into
// the open file.  Returns false when a write fails, with errno telling why;
// the file then holds an unfinished picture.
bool writeIndexedPng(int fd, std::span<const std::uint8_t> pixels, int width, int height);

// The same into the named file, created or replaced.  Returns false when
// the file cannot be written.
bool writeIndexedPng(const std::filesystem::path& file, std::span<const std::uint8_t> pixels,
                     int width, int height);

}  // namespace platform
