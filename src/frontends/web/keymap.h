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
// characters beyond ASCII, ...).  A key without a known place (on-screen
// keyboards often leave code empty) goes by its name when that is a
// place's ("Enter", "Backspace").
std::uint16_t keyWordFor(std::string_view code, std::string_view key, KeyModifiers modifiers);

// Whether the program acts on the key word that keyWordFor gave for a key
// with these modifiers: a typed character, or one of the keys of its
// screens (Esc, Enter, Backspace, F1, the arrows, Home, End, PgUp, PgDn,
// Ins, Del) with Shift at most.  The page leaves every other key to the
// browser (F5, Alt+Left, Tab, Ctrl+C, ...).
bool programKey(std::uint16_t word, KeyModifiers modifiers);

// The key word of a typed character: the scan code of the US key that
// types it, the character itself.  0 for anything but printable ASCII.
std::uint16_t keyWordForText(char character);

}  // namespace web
