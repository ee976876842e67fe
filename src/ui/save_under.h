// Copies of screen rectangles, taken before a pop-up draws and put back when
// it closes, so the screen looks exactly as before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace torvex {

// The pixels of one rectangle in the graphics library's image format, which
// records width and height but not the position: the caller keeps the
// top-left corner.  The block is released when the SaveUnder goes away.
struct SaveUnder {
    std::unique_ptr<std::uint8_t[]> block;
    std::size_t size = 0;

    std::span<std::uint8_t> bytes() { return {block.get(), size}; }
    std::span<const std::uint8_t> bytes() const { return {block.get(), size}; }
    explicit operator bool() const { return block != nullptr; }
};

// Copies the inclusive rectangle of the drawing page into a new block.  Ends
// the program through fatal with "Unable to allocate memory for window
// buffer" when there is no memory for it.
SaveUnder saveWindow(int left, int top, int right, int bottom);

// Copies the drawing page's rectangle again into an existing block of the
// same size (the Run command refreshes the menu column image this way).
void refreshWindow(SaveUnder& save, int left, int top, int right, int bottom);

// Puts the copy back on the drawing page with its top-left corner at
// (left, top), in copy mode.
void restoreWindow(const SaveUnder& save, int left, int top);

}  // namespace torvex
