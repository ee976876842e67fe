// Requests from outside the program: closing the window, SIGINT, SIGTERM.
#pragma once

namespace platform {

// True once the user asked the program to end (window closed, SIGINT or
// SIGTERM).  Delivers pending input first.
bool endRequested();

// How often the user has asked, as of the last input poll: a second
// request means "now", not "when the file being written is complete".
int endRequests();

}  // namespace platform
