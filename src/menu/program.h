#pragma once

namespace torvex {

// The program: start-up, then the menu loop.  Never returns; the program
// ends through Quit (status 0) or fatal (status 1).
[[noreturn]] void programMain();

}  // namespace torvex
