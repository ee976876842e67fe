#include "frontends/sdl/keymap.h"

#include <array>

#include "platform/keyboard.h"

namespace sdl {
namespace {

struct KeyEntry {
    SDL_Scancode scancode;
    std::uint8_t pcScan;
    char plain;  // 0 for an extended key
    char shifted;
};

// The keys of the main block and the grey keys, by their US-keyboard
// position.
constexpr std::array<KeyEntry, 79> keyTable = {{
    {SDL_SCANCODE_ESCAPE, 0x01, 27, 27},
    {SDL_SCANCODE_1, 0x02, '1', '!'},
    {SDL_SCANCODE_2, 0x03, '2', '@'},
    {SDL_SCANCODE_3, 0x04, '3', '#'},
    {SDL_SCANCODE_4, 0x05, '4', '$'},
    {SDL_SCANCODE_5, 0x06, '5', '%'},
    {SDL_SCANCODE_6, 0x07, '6', '^'},
    {SDL_SCANCODE_7, 0x08, '7', '&'},
    {SDL_SCANCODE_8, 0x09, '8', '*'},
    {SDL_SCANCODE_9, 0x0A, '9', '('},
    {SDL_SCANCODE_0, 0x0B, '0', ')'},
    {SDL_SCANCODE_MINUS, 0x0C, '-', '_'},
    {SDL_SCANCODE_EQUALS, 0x0D, '=', '+'},
    {SDL_SCANCODE_BACKSPACE, 0x0E, 8, 8},
    {SDL_SCANCODE_TAB, 0x0F, 9, 0},
    {SDL_SCANCODE_Q, 0x10, 'q', 'Q'},
    {SDL_SCANCODE_W, 0x11, 'w', 'W'},
    {SDL_SCANCODE_E, 0x12, 'e', 'E'},
    {SDL_SCANCODE_R, 0x13, 'r', 'R'},
    {SDL_SCANCODE_T, 0x14, 't', 'T'},
    {SDL_SCANCODE_Y, 0x15, 'y', 'Y'},
    {SDL_SCANCODE_U, 0x16, 'u', 'U'},
    {SDL_SCANCODE_I, 0x17, 'i', 'I'},
    {SDL_SCANCODE_O, 0x18, 'o', 'O'},
    {SDL_SCANCODE_P, 0x19, 'p', 'P'},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, '[', '{'},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, ']', '}'},
    {SDL_SCANCODE_RETURN, 0x1C, 13, 13},
    {SDL_SCANCODE_A, 0x1E, 'a', 'A'},
    {SDL_SCANCODE_S, 0x1F, 's', 'S'},
    {SDL_SCANCODE_D, 0x20, 'd', 'D'},
    {SDL_SCANCODE_F, 0x21, 'f', 'F'},
    {SDL_SCANCODE_G, 0x22, 'g', 'G'},
    {SDL_SCANCODE_H, 0x23, 'h', 'H'},
    {SDL_SCANCODE_J, 0x24, 'j', 'J'},
    {SDL_SCANCODE_K, 0x25, 'k', 'K'},
    {SDL_SCANCODE_L, 0x26, 'l', 'L'},
    {SDL_SCANCODE_SEMICOLON, 0x27, ';', ':'},
    {SDL_SCANCODE_APOSTROPHE, 0x28, '\'', '"'},
    {SDL_SCANCODE_GRAVE, 0x29, '`', '~'},
    {SDL_SCANCODE_BACKSLASH, 0x2B, '\\', '|'},
    {SDL_SCANCODE_Z, 0x2C, 'z', 'Z'},
    {SDL_SCANCODE_X, 0x2D, 'x', 'X'},
    {SDL_SCANCODE_C, 0x2E, 'c', 'C'},
    {SDL_SCANCODE_V, 0x2F, 'v', 'V'},
    {SDL_SCANCODE_B, 0x30, 'b', 'B'},
    {SDL_SCANCODE_N, 0x31, 'n', 'N'},
    {SDL_SCANCODE_M, 0x32, 'm', 'M'},
    {SDL_SCANCODE_COMMA, 0x33, ',', '<'},
    {SDL_SCANCODE_PERIOD, 0x34, '.', '>'},
    {SDL_SCANCODE_SLASH, 0x35, '/', '?'},
    {SDL_SCANCODE_SPACE, 0x39, ' ', ' '},
    {SDL_SCANCODE_F1, platform::scanF1, 0, 0},
    {SDL_SCANCODE_F2, 0x3C, 0, 0},
    {SDL_SCANCODE_F3, 0x3D, 0, 0},
    {SDL_SCANCODE_F4, 0x3E, 0, 0},
    {SDL_SCANCODE_F5, 0x3F, 0, 0},
    {SDL_SCANCODE_F6, 0x40, 0, 0},
    {SDL_SCANCODE_F7, 0x41, 0, 0},
    {SDL_SCANCODE_F8, 0x42, 0, 0},
    {SDL_SCANCODE_F9, 0x43, 0, 0},
    {SDL_SCANCODE_F10, 0x44, 0, 0},
    {SDL_SCANCODE_HOME, platform::scanHome, 0, 0},
    {SDL_SCANCODE_UP, platform::scanUp, 0, 0},
    {SDL_SCANCODE_PAGEUP, platform::scanPgUp, 0, 0},
    {SDL_SCANCODE_LEFT, platform::scanLeft, 0, 0},
    {SDL_SCANCODE_RIGHT, platform::scanRight, 0, 0},
    {SDL_SCANCODE_END, platform::scanEnd, 0, 0},
    {SDL_SCANCODE_DOWN, platform::scanDown, 0, 0},
    {SDL_SCANCODE_PAGEDOWN, platform::scanPgDn, 0, 0},
    {SDL_SCANCODE_INSERT, platform::scanIns, 0, 0},
    {SDL_SCANCODE_DELETE, platform::scanDel, 0, 0},
    {SDL_SCANCODE_KP_ENTER, 0x1C, 13, 13},
    {SDL_SCANCODE_KP_DIVIDE, 0x35, '/', '/'},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, '*', '*'},
    {SDL_SCANCODE_KP_MINUS, 0x4A, '-', '-'},
    {SDL_SCANCODE_KP_PLUS, 0x4E, '+', '+'},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56, '\\', '|'},
    {SDL_SCANCODE_NONUSHASH, 0x2B, '\\', '|'},
}};

// The number pad types digits with NumLock on and moves otherwise.
struct PadEntry {
    SDL_Scancode scancode;
    std::uint8_t pcScan;
    char digit;
};

constexpr std::array<PadEntry, 11> padTable = {{
    {SDL_SCANCODE_KP_7, platform::scanHome, '7'},
    {SDL_SCANCODE_KP_8, platform::scanUp, '8'},
    {SDL_SCANCODE_KP_9, platform::scanPgUp, '9'},
    {SDL_SCANCODE_KP_4, platform::scanLeft, '4'},
    {SDL_SCANCODE_KP_5, 0x4C, '5'},
    {SDL_SCANCODE_KP_6, platform::scanRight, '6'},
    {SDL_SCANCODE_KP_1, platform::scanEnd, '1'},
    {SDL_SCANCODE_KP_2, platform::scanDown, '2'},
    {SDL_SCANCODE_KP_3, platform::scanPgDn, '3'},
    {SDL_SCANCODE_KP_0, platform::scanIns, '0'},
    {SDL_SCANCODE_KP_PERIOD, platform::scanDel, '.'},
}};

bool isLetter(char c) {
    return c >= 'a' && c <= 'z';
}

std::uint16_t mainKeyWord(const KeyEntry& key, Uint16 modifiers) {
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    char character = shift ? key.shifted : key.plain;
    if (isLetter(key.plain) && (modifiers & KMOD_CAPS) != 0) {
        character = shift ? key.plain : key.shifted;
    }
    if ((modifiers & KMOD_ALT) != 0) {
        character = 0;  // Alt with a key gives its scan code alone
    } else if ((modifiers & KMOD_CTRL) != 0 && isLetter(key.plain)) {
        character = static_cast<char>(key.plain & 0x1F);
    }
    return platform::keyWord(key.pcScan, static_cast<std::uint8_t>(character));
}

bool isPrintable(char c) {
    return c >= ' ' && c <= '~';
}

}  // namespace

std::uint16_t keyWordFor(SDL_Scancode scancode, Uint16 modifiers) {
    for (const KeyEntry& key : keyTable) {
        if (key.scancode == scancode) {
            return mainKeyWord(key, modifiers);
        }
    }
    for (const PadEntry& pad : padTable) {
        if (pad.scancode == scancode) {
            const bool digits = (modifiers & KMOD_NUM) != 0 && (modifiers & KMOD_SHIFT) == 0;
            return platform::keyWord(pad.pcScan, digits ? static_cast<std::uint8_t>(pad.digit) : 0);
        }
    }
    return 0;
}

bool typesText(SDL_Scancode scancode, Uint16 modifiers) {
    if ((modifiers & (KMOD_CTRL | KMOD_LALT)) != 0) {
        return false;
    }
    // Right Alt is AltGr on many layouts: it types characters, not commands.
    const auto withoutAltGr = static_cast<Uint16>(modifiers & ~KMOD_RALT);
    return isPrintable(static_cast<char>(keyWordFor(scancode, withoutAltGr) & 0xFF));
}

std::uint16_t keyWordForText(char character) {
    if (!isPrintable(character)) {
        return 0;
    }
    for (const KeyEntry& key : keyTable) {
        if (key.plain == character || key.shifted == character) {
            return platform::keyWord(key.pcScan, static_cast<std::uint8_t>(character));
        }
    }
    return 0;
}

}  // namespace sdl
