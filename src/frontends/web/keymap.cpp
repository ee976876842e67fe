#include "frontends/web/keymap.h"

#include <array>

#include "platform/keyboard.h"

namespace web {
namespace {

struct KeyEntry {
    std::string_view code;
    std::uint8_t pcScan;
    char plain;  // 0 for an extended key
    char shifted;
};

// The keys of the main block and the grey keys, by their US-keyboard
// place.  "Backslash" is also the key left of Enter on ISO keyboards.
constexpr std::array<KeyEntry, 78> keyTable = {{
    {"Escape", platform::scanEsc, 27, 27},
    {"Digit1", 0x02, '1', '!'},
    {"Digit2", 0x03, '2', '@'},
    {"Digit3", 0x04, '3', '#'},
    {"Digit4", 0x05, '4', '$'},
    {"Digit5", 0x06, '5', '%'},
    {"Digit6", 0x07, '6', '^'},
    {"Digit7", 0x08, '7', '&'},
    {"Digit8", 0x09, '8', '*'},
    {"Digit9", 0x0A, '9', '('},
    {"Digit0", 0x0B, '0', ')'},
    {"Minus", 0x0C, '-', '_'},
    {"Equal", 0x0D, '=', '+'},
    {"Backspace", platform::scanBackspace, 8, 8},
    {"Tab", 0x0F, 9, 0},
    {"KeyQ", 0x10, 'q', 'Q'},
    {"KeyW", 0x11, 'w', 'W'},
    {"KeyE", 0x12, 'e', 'E'},
    {"KeyR", 0x13, 'r', 'R'},
    {"KeyT", 0x14, 't', 'T'},
    {"KeyY", 0x15, 'y', 'Y'},
    {"KeyU", 0x16, 'u', 'U'},
    {"KeyI", 0x17, 'i', 'I'},
    {"KeyO", 0x18, 'o', 'O'},
    {"KeyP", 0x19, 'p', 'P'},
    {"BracketLeft", 0x1A, '[', '{'},
    {"BracketRight", 0x1B, ']', '}'},
    {"Enter", platform::scanEnter, 13, 13},
    {"KeyA", 0x1E, 'a', 'A'},
    {"KeyS", 0x1F, 's', 'S'},
    {"KeyD", 0x20, 'd', 'D'},
    {"KeyF", 0x21, 'f', 'F'},
    {"KeyG", 0x22, 'g', 'G'},
    {"KeyH", 0x23, 'h', 'H'},
    {"KeyJ", 0x24, 'j', 'J'},
    {"KeyK", 0x25, 'k', 'K'},
    {"KeyL", 0x26, 'l', 'L'},
    {"Semicolon", 0x27, ';', ':'},
    {"Quote", 0x28, '\'', '"'},
    {"Backquote", 0x29, '`', '~'},
    {"Backslash", 0x2B, '\\', '|'},
    {"KeyZ", 0x2C, 'z', 'Z'},
    {"KeyX", 0x2D, 'x', 'X'},
    {"KeyC", 0x2E, 'c', 'C'},
    {"KeyV", 0x2F, 'v', 'V'},
    {"KeyB", 0x30, 'b', 'B'},
    {"KeyN", 0x31, 'n', 'N'},
    {"KeyM", 0x32, 'm', 'M'},
    {"Comma", 0x33, ',', '<'},
    {"Period", 0x34, '.', '>'},
    {"Slash", 0x35, '/', '?'},
    {"Space", platform::scanSpace, ' ', ' '},
    {"F1", platform::scanF1, 0, 0},
    {"F2", 0x3C, 0, 0},
    {"F3", 0x3D, 0, 0},
    {"F4", 0x3E, 0, 0},
    {"F5", 0x3F, 0, 0},
    {"F6", 0x40, 0, 0},
    {"F7", 0x41, 0, 0},
    {"F8", 0x42, 0, 0},
    {"F9", 0x43, 0, 0},
    {"F10", 0x44, 0, 0},
    {"Home", platform::scanHome, 0, 0},
    {"ArrowUp", platform::scanUp, 0, 0},
    {"PageUp", platform::scanPgUp, 0, 0},
    {"ArrowLeft", platform::scanLeft, 0, 0},
    {"ArrowRight", platform::scanRight, 0, 0},
    {"End", platform::scanEnd, 0, 0},
    {"ArrowDown", platform::scanDown, 0, 0},
    {"PageDown", platform::scanPgDn, 0, 0},
    {"Insert", platform::scanIns, 0, 0},
    {"Delete", platform::scanDel, 0, 0},
    {"NumpadEnter", platform::scanEnter, 13, 13},
    {"NumpadDivide", 0x35, '/', '/'},
    {"NumpadMultiply", 0x37, '*', '*'},
    {"NumpadSubtract", 0x4A, '-', '-'},
    {"NumpadAdd", 0x4E, '+', '+'},
    {"IntlBackslash", 0x56, '\\', '|'},
}};

// The number pad moves when NumLock is off; with it on, the browser
// reports the digit, which comes as typed text.
struct PadEntry {
    std::string_view code;
    std::uint8_t pcScan;
};

constexpr std::array<PadEntry, 11> padTable = {{
    {"Numpad7", platform::scanHome},
    {"Numpad8", platform::scanUp},
    {"Numpad9", platform::scanPgUp},
    {"Numpad4", platform::scanLeft},
    {"Numpad5", 0x4C},
    {"Numpad6", platform::scanRight},
    {"Numpad1", platform::scanEnd},
    {"Numpad2", platform::scanDown},
    {"Numpad3", platform::scanPgDn},
    {"Numpad0", platform::scanIns},
    {"NumpadDecimal", platform::scanDel},
}};

bool isLetter(char c) {
    return c >= 'a' && c <= 'z';
}

bool isPrintable(char c) {
    return c >= ' ' && c <= '~';
}

// What the layout types: one character, which may lie beyond ASCII (its
// UTF-8 bytes), or the start of a composed one.  Named keys ("Enter",
// "ArrowUp", "F1") type nothing.
bool typesCharacter(std::string_view key) {
    return key.size() == 1 || (!key.empty() && static_cast<unsigned char>(key[0]) >= 0x80) ||
           key == "Dead";
}

// Ctrl and Alt make commands, not characters; Ctrl with Alt together is
// how some systems report AltGr, which types characters.
bool typesText(std::string_view key, KeyModifiers modifiers) {
    return typesCharacter(key) && !modifiers.meta && modifiers.ctrl == modifiers.alt;
}

std::uint16_t mainKeyWord(const KeyEntry& entry, KeyModifiers modifiers) {
    char character = modifiers.shift ? entry.shifted : entry.plain;
    if (modifiers.alt) {
        character = 0;  // Alt with a key gives its scan code alone
    } else if (modifiers.ctrl && isLetter(entry.plain)) {
        character = static_cast<char>(entry.plain & 0x1F);
    }
    return platform::keyWord(entry.pcScan, static_cast<std::uint8_t>(character));
}

}  // namespace

std::uint16_t keyWordFor(std::string_view code, std::string_view key, KeyModifiers modifiers) {
    if (typesText(key, modifiers)) {
        return key.size() == 1 ? keyWordForText(key[0]) : 0;
    }
    if (modifiers.meta) {
        return 0;  // the system's shortcuts
    }
    for (const KeyEntry& entry : keyTable) {
        if (entry.code == code) {
            return mainKeyWord(entry, modifiers);
        }
    }
    for (const PadEntry& pad : padTable) {
        if (pad.code == code) {
            return platform::keyWord(pad.pcScan, 0);
        }
    }
    return 0;
}

std::uint16_t keyWordForText(char character) {
    if (!isPrintable(character)) {
        return 0;
    }
    for (const KeyEntry& entry : keyTable) {
        if (entry.plain == character || entry.shifted == character) {
            return platform::keyWord(entry.pcScan, static_cast<std::uint8_t>(character));
        }
    }
    return 0;
}

}  // namespace web
