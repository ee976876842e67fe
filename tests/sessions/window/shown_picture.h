// What a program's window shows, read back from the X server: the 4:3
// picture in it as the 640x350 page of palette indexes it was made from,
// for waiting until the window shows what a test needs before it acts.
#pragma once

#include <optional>
#include <string>

#include "frontends/headless/session.h"

namespace torvex::testing {

// The X window of the program's window; nothing when it has none.  Waits
// for the window to be there.
std::optional<unsigned long> windowOfProgram(int pid, const std::string& display = {});

// The picture the window shows, each pixel the palette index of its color
// (0xFF for a color of no palette entry); nothing when it cannot be read.
std::optional<headless::Capture> shownPicture(unsigned long window,
                                              const std::string& display = {});

}  // namespace torvex::testing
