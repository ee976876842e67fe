// The text console the program writes to after leaving graphics mode.
#pragma once

#include <string_view>

namespace platform {

// Console text colors use the same 16-color palette indexes as the surface.
void consoleClear();
void consoleSetColor(int color);
void consoleWrite(std::string_view text);

}  // namespace platform
