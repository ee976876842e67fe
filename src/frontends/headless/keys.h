// Key words of the headless device: what the BIOS buffer would hold for a
// key pressed on a US keyboard.
#pragma once

#include <cstdint>

#include "frontends/headless/session.h"

namespace headless {

std::uint16_t keyWordFor(Key key);
// The character with the scan code of the key that types it (shifted or
// not); 0 as scan code for characters no key types.
std::uint16_t keyWordFor(char character);

}  // namespace headless
