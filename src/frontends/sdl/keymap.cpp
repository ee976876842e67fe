/*
 * Finds the PC scan code of a host key in one fixed table, then lets the platform keyboard code
 * say which key word that key gives under the current modifiers. A key press is first put to
 * typesText, which runs the same lookup to decide whether the press is left to text input. Only if
 * it is not does keyWordFor supply the word, while keyWordForText builds it for characters
 * arriving as text, so one keystroke is not fed twice.
 */
#include "frontends/sdl/keymap.h"

#include <array>

#include "platform/keyboard.h"
#include "platform/pc_keys.h"

namespace sdl {
namespace {

// Where each PC key lies on the host's keyboard, by its US-keyboard
// position; what it types comes from the PC keyboard table.
struct KeyPlace {
    SDL_Scancode scancode;
    // Not unique: Return and keypad Enter share 0x1C, so a row is found by scancode, not by this.
    std::uint8_t pcScan;
    // Picks padKeyWord over mainKeyWord, which the scan code alone cannot: Home and keypad 7 both
    // carry scanHome.
    bool pad;  // a key of the number pad
};

// The size must equal the number of rows. A spare element would be zero-filled, and scancode 0 is
// SDL_SCANCODE_UNKNOWN, so unidentified keys would match it. Row order does not matter while each
// scancode appears once.
constexpr std::array<KeyPlace, 90> keyPlaces = {{
    {SDL_SCANCODE_ESCAPE, 0x01, false},
    {SDL_SCANCODE_1, 0x02, false},
    {SDL_SCANCODE_2, 0x03, false},
    {SDL_SCANCODE_3, 0x04, false},
    {SDL_SCANCODE_4, 0x05, false},
    {SDL_SCANCODE_5, 0x06, false},
    {SDL_SCANCODE_6, 0x07, false},
    {SDL_SCANCODE_7, 0x08, false},
    {SDL_SCANCODE_8, 0x09, false},
    {SDL_SCANCODE_9, 0x0A, false},
    {SDL_SCANCODE_0, 0x0B, false},
    {SDL_SCANCODE_MINUS, 0x0C, false},
    {SDL_SCANCODE_EQUALS, 0x0D, false},
    {SDL_SCANCODE_BACKSPACE, 0x0E, false},
    {SDL_SCANCODE_TAB, 0x0F, false},
    {SDL_SCANCODE_Q, 0x10, false},
    {SDL_SCANCODE_W, 0x11, false},
    {SDL_SCANCODE_E, 0x12, false},
    {SDL_SCANCODE_R, 0x13, false},
    {SDL_SCANCODE_T, 0x14, false},
    {SDL_SCANCODE_Y, 0x15, false},
    {SDL_SCANCODE_U, 0x16, false},
    {SDL_SCANCODE_I, 0x17, false},
    {SDL_SCANCODE_O, 0x18, false},
    {SDL_SCANCODE_P, 0x19, false},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, false},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, false},
    {SDL_SCANCODE_RETURN, 0x1C, false},
    {SDL_SCANCODE_A, 0x1E, false},
    {SDL_SCANCODE_S, 0x1F, false},
    {SDL_SCANCODE_D, 0x20, false},
    {SDL_SCANCODE_F, 0x21, false},
    {SDL_SCANCODE_G, 0x22, false},
    {SDL_SCANCODE_H, 0x23, false},
    {SDL_SCANCODE_J, 0x24, false},
    {SDL_SCANCODE_K, 0x25, false},
    {SDL_SCANCODE_L, 0x26, false},
    {SDL_SCANCODE_SEMICOLON, 0x27, false},
    {SDL_SCANCODE_APOSTROPHE, 0x28, false},
    {SDL_SCANCODE_GRAVE, 0x29, false},
    {SDL_SCANCODE_BACKSLASH, 0x2B, false},
    {SDL_SCANCODE_Z, 0x2C, false},
    {SDL_SCANCODE_X, 0x2D, false},
    {SDL_SCANCODE_C, 0x2E, false},
    {SDL_SCANCODE_V, 0x2F, false},
    {SDL_SCANCODE_B, 0x30, false},
    {SDL_SCANCODE_N, 0x31, false},
    {SDL_SCANCODE_M, 0x32, false},
    {SDL_SCANCODE_COMMA, 0x33, false},
    {SDL_SCANCODE_PERIOD, 0x34, false},
    {SDL_SCANCODE_SLASH, 0x35, false},
    {SDL_SCANCODE_SPACE, 0x39, false},
    {SDL_SCANCODE_F1, platform::scanF1, false},
    {SDL_SCANCODE_F2, 0x3C, false},
    {SDL_SCANCODE_F3, 0x3D, false},
    {SDL_SCANCODE_F4, 0x3E, false},
    {SDL_SCANCODE_F5, 0x3F, false},
    {SDL_SCANCODE_F6, 0x40, false},
    {SDL_SCANCODE_F7, 0x41, false},
    {SDL_SCANCODE_F8, 0x42, false},
    {SDL_SCANCODE_F9, 0x43, false},
    {SDL_SCANCODE_F10, 0x44, false},
    {SDL_SCANCODE_HOME, platform::scanHome, false},
    {SDL_SCANCODE_UP, platform::scanUp, false},
    {SDL_SCANCODE_PAGEUP, platform::scanPgUp, false},
    {SDL_SCANCODE_LEFT, platform::scanLeft, false},
    {SDL_SCANCODE_RIGHT, platform::scanRight, false},
    {SDL_SCANCODE_END, platform::scanEnd, false},
    {SDL_SCANCODE_DOWN, platform::scanDown, false},
    {SDL_SCANCODE_PAGEDOWN, platform::scanPgDn, false},
    {SDL_SCANCODE_INSERT, platform::scanIns, false},
    {SDL_SCANCODE_DELETE, platform::scanDel, false},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56, false},
    {SDL_SCANCODE_NONUSHASH, 0x2B, false},
    {SDL_SCANCODE_KP_ENTER, 0x1C, true},
    {SDL_SCANCODE_KP_DIVIDE, 0x35, true},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, true},
    {SDL_SCANCODE_KP_MINUS, 0x4A, true},
    {SDL_SCANCODE_KP_PLUS, 0x4E, true},
    {SDL_SCANCODE_KP_7, platform::scanHome, true},
    {SDL_SCANCODE_KP_8, platform::scanUp, true},
    {SDL_SCANCODE_KP_9, platform::scanPgUp, true},
    {SDL_SCANCODE_KP_4, platform::scanLeft, true},
    {SDL_SCANCODE_KP_5, 0x4C, true},
    {SDL_SCANCODE_KP_6, platform::scanRight, true},
    {SDL_SCANCODE_KP_1, platform::scanEnd, true},
    {SDL_SCANCODE_KP_2, platform::scanDown, true},
    {SDL_SCANCODE_KP_3, platform::scanPgDn, true},
    {SDL_SCANCODE_KP_0, platform::scanIns, true},
    {SDL_SCANCODE_KP_PERIOD, platform::scanDel, true},
}};

// Each SDL mask for Shift, Ctrl and Alt covers the left and right key, so right Alt counts as alt
// here unless the caller clears it first. The two lock fields tell whether the lock is on, not
// whether its key is held.
platform::KeyModifiers pcModifiers(Uint16 modifiers) {
    return {.shift = (modifiers & KMOD_SHIFT) != 0,
            .ctrl = (modifiers & KMOD_CTRL) != 0,
            .alt = (modifiers & KMOD_ALT) != 0,
            .capsLock = (modifiers & KMOD_CAPS) != 0,
            .numLock = (modifiers & KMOD_NUM) != 0};
}

}  // namespace

std::uint16_t keyWordFor(SDL_Scancode scancode, Uint16 modifiers) {
    for (const KeyPlace& place : keyPlaces) {
        if (place.scancode == scancode) {
            return place.pad ? platform::padKeyWord(place.pcScan, pcModifiers(modifiers))
                             : platform::mainKeyWord(place.pcScan, pcModifiers(modifiers));
        }
    }
    return 0;
}

bool typesText(SDL_Scancode scancode, Uint16 modifiers) {
    // The same mask as in handleText, which drops text under these modifiers. If the two differed,
    // a combination could be fed twice or not at all.
    if ((modifiers & (KMOD_CTRL | KMOD_LALT)) != 0) {
        return false;
    }
    // Right Alt is AltGr on many layouts: it types characters, not commands.
    const auto withoutAltGr = static_cast<Uint16>(modifiers & ~KMOD_RALT);
    // The low byte is the US character: plain A gives 0x1E61, whose 0x61 is printable. Only the
    // yes or no is used, so another layout's character still comes from text input.
    return platform::isPrintable(static_cast<char>(keyWordFor(scancode, withoutAltGr) & 0xFF));
}

// Handed UTF-8 one byte at a time: é arrives as 0xC3 and 0xA9, and each gives 0.
std::uint16_t keyWordForText(char character) {
    return platform::typedKeyWord(character);
}

}  // namespace sdl
