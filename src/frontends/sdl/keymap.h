// Turns a key of the window system into the BIOS key word a PC keyboard
// gave for it: the scan code of the key on a US keyboard in the high byte,
// the character it types in the low byte (0 for the extended keys).
#pragma once

#include <SDL.h>

#include <cstdint>

namespace sdl {

// 0 for keys the PC keyboard did not report (F11, F12, Windows keys, ...).
std::uint16_t keyWordFor(SDL_Scancode scancode, Uint16 modifiers);

}  // namespace sdl
