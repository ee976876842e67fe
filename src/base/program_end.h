// How a run of the program ends from deep inside it.  Quit and fatal end it
// with a status wherever they are called.  Under runUntilEnd, the end
// unwinds to that call (every object on the way is destroyed as usual)
// and runUntilEnd returns the status, so the program's entry returns it.
// Where nothing runs the program so (code outside any entry), and in the
// browser build, which is built without exceptions, the process ends
// there with that status instead.
#pragma once

#include <functional>

namespace torvex {

[[noreturn]] void endProgram(int status);

// body's own status, or that of an end within it.
int runUntilEnd(const std::function<int()>& body);

}  // namespace torvex
