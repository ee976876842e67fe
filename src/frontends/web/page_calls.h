// What the front end asks of the page around the canvas (page/page.js).
// The calls that wait suspend the program, through Asyncify, until the page
// resumes it; meanwhile the browser handles input and draws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace web::page {

// 640 x 350 RGBA pixels onto the canvas.
void present(std::span<const std::uint8_t> rgba);

// Display frames the page has seen so far; a present asks for the next
// one, so the count moves on while something is being shown.
std::uint32_t frameNumber();
// Suspends until the next display frame.
void waitForFrame();
// Suspends until the next display frame, or until input comes first.
void waitForFrameOrInput();
// Suspends until input comes: the page does nothing meanwhile.
void waitForInput();
// Ends the waits for input early; for the input callbacks.
void wake();
// Suspends for one round trip through the page's task queue: the browser
// handles waiting input and, when one is due, draws a display frame.
void yieldToPage();
// Milliseconds on the page's clock.
double now();

// The program waits for the user; upToDate tells whether the canvas
// shows the shown page as it is.
void noteIdle(bool upToDate);

// A MAKE run is about to write files of at most bytes in all; false when
// the page cannot hold them (it then says so, naming makeCommand, the
// same run without a browser).  settings are the run's, as words for the
// page's glTF maker (run_files.h), none with a line break in it.
bool takeRun(std::uint64_t bytes, std::string_view makeCommand,
             const std::vector<std::string>& settings);
// The finished file of the run under that name in the working folder goes
// into the run's zip; the page removes it from the folder.
void zipFile(std::string_view name);
// From now on the files the program writes keep the pieces it wrote, for
// zipFile to take as they are; memory running out while it writes fails
// the run (the page refuses the run's files), not the program.
void holdWrittenFiles();
// Whether the zip can take more files now, without much data still to
// compress; waitForZip suspends until it can, so the files waiting for
// it stay few.
bool zipHasRoom();
void waitForZip();
// The run is over: its zip, NAME.zip, is offered for download once done.
void finishZip(std::string_view name);

// A field takes typed text from now on (on), or no longer.
void textEntry(bool on);

// The canvas as a PNG download named torvex-screen-NNN.png.
void saveScreen();
void toggleFullscreen();

}  // namespace web::page
