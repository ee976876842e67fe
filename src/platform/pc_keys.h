// The keys of the PC keyboard by scan code, with what each types on the US
// layout the BIOS assumed: the one table the front ends share.  A front end
// maps its host's key to a scan code (and says whether it is a number-pad
// key); the key word follows from here.
#pragma once

#include <cstdint>

namespace platform {

// The shift states a key word depends on.
struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool capsLock = false;
    bool numLock = false;
};

// A key of the main block, the function keys F1 to F10 or the grey keys
// (Home, arrows, Insert, Delete, ...): its character with and without
// Shift, Caps Lock turning the letters round; Alt gives the scan code
// alone and Ctrl with a letter its control code.  0 for a scan code that is
// no such key.
std::uint16_t mainKeyWord(std::uint8_t scan, KeyModifiers modifiers);

// A key of the number pad, by the scan code the BIOS reported for it: its
// digit (or point) with Num Lock on and Shift up, else the grey key it
// doubles as; the operator keys and Enter always type their character
// (Alt gives the scan code alone).  0 for a scan code that is no pad key.
std::uint16_t padKeyWord(std::uint8_t scan, KeyModifiers modifiers);

// The scan code of the US main-block key that types character (shifted or
// not, Enter for '\r', Backspace, Tab, Esc); 0 when no key types it.
std::uint8_t scanCodeTyping(char character);

// Whether character is printable ASCII.
constexpr bool isPrintable(char character) {
    return character >= ' ' && character <= '~';
}

// The key word of a typed printable character: the scan code of the US key
// that types it, the character itself.  0 for anything but printable ASCII.
std::uint16_t typedKeyWord(char character);

}  // namespace platform
