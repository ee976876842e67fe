// Turns a key press in the browser into the BIOS key word a PC keyboard
// gave for it, as the window does: the scan code of the key on a US
// keyboard in the high byte, the character in the low byte (0 for the
// extended keys).
#pragma once

#include <cstdint>
#include <string_view>

namespace web {

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
};

// code is the key's place on the keyboard (KeyboardEvent.code, "KeyA"),
// key what the user's layout makes of it (KeyboardEvent.key, "a", "Enter").
// A printable character the layout types becomes the key word of the US
// key that types it; other keys, and Ctrl and Alt combinations, go by
// place.  0 for keys the PC keyboard did not report (F11, F12, dead keys,
// characters beyond ASCII, ...).
std::uint16_t keyWordFor(std::string_view code, std::string_view key, KeyModifiers modifiers);

// The key word of a typed character: the scan code of the US key that
// types it, the character itself.  0 for anything but printable ASCII.
std::uint16_t keyWordForText(char character);

}  // namespace web
