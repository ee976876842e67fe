// The page's keyboard and mouse events, turned into the PC's.
#pragma once

namespace web {

class PageFrontEnd;

// Listens on the canvas (and, for button releases, the whole document)
// from now until the program ends.
void listenForInput(PageFrontEnd& frontEnd);

}  // namespace web
