// The text console the program writes to after leaving graphics mode.
//
// Nothing written here can hold the program up: a console that cannot
// take the text at once (a full pipe, a stopped terminal) loses it, and a
// console whose reader is gone is simply not written.
#pragma once

#include <string_view>

namespace platform {

// Console text colors use the same 16-color palette indexes as the surface.
void consoleClear();
void consoleSetColor(int color);
void consoleWrite(std::string_view text);

// The text as it stands, with no color codes.
void consolePrint(std::string_view text);

}  // namespace platform
