// PrintScreen's file: the shown page saved as torvex-screen-NNN.png in the
// current folder, under the lowest number whose name nothing there has.
//
// Like a scene file, it is written under a temporary name beside it,
// created exclusively (NAME.tvx<pid>-<n>.tmp, so that a later run can tell
// a leftover from a live one), and takes its name only once it is whole and
// closed; the name is linked, never renamed over, so nothing that exists is
// replaced or written through, not even a symbolic link to somewhere else.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace sdl {

// torvex-screen-000.png to torvex-screen-999.png, then
// torvex-screen-1000.png and on.
std::string screenshotName(int number);

struct ScreenshotResult {
    std::string file;   // the name it was saved under; empty when not saved
    std::string error;  // why not, as a line to show the user
};

ScreenshotResult saveScreenshot(std::span<const std::uint8_t> pixels, int width, int height);

}  // namespace sdl
