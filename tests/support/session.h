// Running the whole program on the headless device, and the lines it ends
// with on the console.
#pragma once

#include <string>
#include <string_view>

#include "frontends/headless/session.h"
#include "menu/program.h"

namespace torvex::testing {

using headless::Button;
using headless::Capture;
using headless::Key;
using headless::Page;
using headless::Result;
using headless::Session;

// Plays the session's script to the program from its start to its end.
inline Result runProgram(Session& session) {
    return session.run([] { return torvex::programMain(); });
}

// What Quit with YES leaves on the console.
inline std::string closingLine() {
    return "Thanks for using TORVEX! (happy ray tracing)\n";
}

// What fatal prints before the program ends with status 1.
inline std::string fatalLine(std::string_view message) {
    return "\nTORVEX ERR: " + std::string(message) + ".\n";
}

}  // namespace torvex::testing
