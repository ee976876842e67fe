// What the front end asks of the page around the canvas (page/page.js).
// The calls that wait suspend the program, through Asyncify, until the page
// resumes it; meanwhile the browser handles input and draws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace web::page {

// 640 x 350 RGBA pixels onto the canvas.
void present(std::span<const std::uint8_t> rgba);

// Display frames the page has seen so far.
std::uint32_t frameNumber();
// Suspends until the next display frame.
void waitForFrame();
// Suspends until the next display frame, or until input comes first.
void waitForFrameOrInput();
// Ends waitForFrameOrInput early; for the input callbacks.
void wake();
// Suspends for one round trip through the page's task queue: the browser
// handles waiting input and, when one is due, draws a display frame.
void yieldToPage();
// Milliseconds on the page's clock.
double now();

// The program waits for the user; upToDate tells whether the canvas
// shows the shown page as it is.
void noteIdle(bool upToDate);

// The files of a MAKE run, as one zip archive offered for download: its
// parts in order, then its name.
void addZipPart(std::span<const std::uint8_t> bytes);
void offerZip(std::string_view name);
void reportZipFailure(std::string_view reason);

// The canvas as a PNG download named torvex-screen-NNN.png.
void saveScreen();
void toggleFullscreen();

}  // namespace web::page
