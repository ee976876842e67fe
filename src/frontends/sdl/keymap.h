// Turns a key of the window system into the BIOS key word a PC keyboard
// gave for it: the scan code of the key on a US keyboard in the high byte,
// the character it types in the low byte (0 for the extended keys).
#pragma once

#include <SDL.h>

#include <cstdint>

namespace sdl {

// 0 for keys the PC keyboard did not report (F11, F12, Windows keys, ...).
std::uint16_t keyWordFor(SDL_Scancode scancode, Uint16 modifiers);

// Whether the key, with these modifiers, types a printable character.  Such
// keys reach the program through the window system's text input, which
// knows the user's keyboard layout; key presses only bring the others
// (Enter, Esc, Backspace, the extended keys, Ctrl and Alt combinations).
bool typesText(SDL_Scancode scancode, Uint16 modifiers);

// The key word of a typed character: the scan code of the US key that
// types it, the character itself.  0 for anything but printable ASCII.
std::uint16_t keyWordForText(char character);

}  // namespace sdl
