// Requests from outside the program: closing the window, SIGINT, SIGTERM.
#pragma once

namespace platform {

// True once the user asked the program to end (window closed, SIGINT or
// SIGTERM).  Delivers pending input first.
bool endRequested();

}  // namespace platform
