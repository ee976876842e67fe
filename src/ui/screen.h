// Graphics start-up and the two video pages.
//
// The program draws on one page while the other is shown, so a picture is
// only seen once it is complete.  activePage is the page drawing goes to; the
// shown page follows from the last page operation.
#pragma once

#include <cstdint>

namespace torvex {

// Cleared at the very start of start-up and set once graphics mode is up;
// never cleared afterwards.
extern bool graphicsOpen;
// The drawing page, 0 or 1.  Start-up sets it to 1 before graphics starts.
extern std::int16_t activePage;

// The screen's largest coordinates (639 and 349), kept at start-up for the
// generator.
extern std::int16_t screenMaxX;
extern std::int16_t screenMaxY;

// truncate(150 x xasp / yasp) of the driver's aspect ratio: 116 on the
// 640x350 screen.  Read by the preview.
extern std::int16_t previewScale;

// Enters the 640x350, 16-color, two-page mode or ends the program through
// fatal with "Graphics error occurred::<the library's text>".  Also installs
// leaving graphics mode as one of fatal's clean-up steps.
void startGraphics();

// Leaves graphics mode if it was entered (Quit and fatal).
void leaveGraphics();

// Shows the page that was just drawn and makes the other one the drawing
// page.  An activePage other than 0 or 1 leaves everything as it is.
void flipPages();

// Makes the drawing page the shown page as well.
void showActivePage();

}  // namespace torvex
