// The torvex command: the menu in a window, or a command without one.
#pragma once

#include "platform/front_end.h"

namespace torvex::cli {

// Runs the command argv names and returns its exit status, that of an
// end deep inside it (Quit, a failed write) too.  The menu is shown
// through window.
int runCommandLine(int argc, char** argv, platform::FrontEnd& window);

}  // namespace torvex::cli
