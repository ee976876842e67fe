// The page's keys turned into the PC's, and the pointer and typed text the
// page hands on.
#pragma once

namespace web {

class PageFrontEnd;

// Listens for keys on the canvas and on the text field that takes typed
// text while a field is edited, from now until the program ends.  The
// pointer and the text field's text come from the page (page.js) through
// the functions input.cpp exports.
void listenForInput(PageFrontEnd& frontEnd);

}  // namespace web
