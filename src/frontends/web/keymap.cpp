#include "frontends/web/keymap.h"

#include <algorithm>
#include <array>

#include "platform/keyboard.h"
#include "platform/pc_keys.h"

namespace web {
namespace {

// Where each PC key lies, by KeyboardEvent.code, its US-keyboard place;
// what it types comes from the PC keyboard table.  "Backslash" is also
// the key left of Enter on ISO keyboards.  The number pad moves when
// NumLock is off; with it on, the browser reports the digit, which comes
// as typed text.
struct KeyPlace {
    std::string_view code;
    std::uint8_t pcScan;
    bool pad;  // a key of the number pad
};

constexpr std::array<KeyPlace, 89> keyPlaces = {{
    {"Escape", platform::scanEsc, false},
    {"Digit1", 0x02, false},
    {"Digit2", 0x03, false},
    {"Digit3", 0x04, false},
    {"Digit4", 0x05, false},
    {"Digit5", 0x06, false},
    {"Digit6", 0x07, false},
    {"Digit7", 0x08, false},
    {"Digit8", 0x09, false},
    {"Digit9", 0x0A, false},
    {"Digit0", 0x0B, false},
    {"Minus", 0x0C, false},
    {"Equal", 0x0D, false},
    {"Backspace", platform::scanBackspace, false},
    {"Tab", 0x0F, false},
    {"KeyQ", 0x10, false},
    {"KeyW", 0x11, false},
    {"KeyE", 0x12, false},
    {"KeyR", 0x13, false},
    {"KeyT", 0x14, false},
    {"KeyY", 0x15, false},
    {"KeyU", 0x16, false},
    {"KeyI", 0x17, false},
    {"KeyO", 0x18, false},
    {"KeyP", 0x19, false},
    {"BracketLeft", 0x1A, false},
    {"BracketRight", 0x1B, false},
    {"Enter", platform::scanEnter, false},
    {"KeyA", 0x1E, false},
    {"KeyS", 0x1F, false},
    {"KeyD", 0x20, false},
    {"KeyF", 0x21, false},
    {"KeyG", 0x22, false},
    {"KeyH", 0x23, false},
    {"KeyJ", 0x24, false},
    {"KeyK", 0x25, false},
    {"KeyL", 0x26, false},
    {"Semicolon", 0x27, false},
    {"Quote", 0x28, false},
    {"Backquote", 0x29, false},
    {"Backslash", 0x2B, false},
    {"KeyZ", 0x2C, false},
    {"KeyX", 0x2D, false},
    {"KeyC", 0x2E, false},
    {"KeyV", 0x2F, false},
    {"KeyB", 0x30, false},
    {"KeyN", 0x31, false},
    {"KeyM", 0x32, false},
    {"Comma", 0x33, false},
    {"Period", 0x34, false},
    {"Slash", 0x35, false},
    {"Space", platform::scanSpace, false},
    {"F1", platform::scanF1, false},
    {"F2", 0x3C, false},
    {"F3", 0x3D, false},
    {"F4", 0x3E, false},
    {"F5", 0x3F, false},
    {"F6", 0x40, false},
    {"F7", 0x41, false},
    {"F8", 0x42, false},
    {"F9", 0x43, false},
    {"F10", 0x44, false},
    {"Home", platform::scanHome, false},
    {"ArrowUp", platform::scanUp, false},
    {"PageUp", platform::scanPgUp, false},
    {"ArrowLeft", platform::scanLeft, false},
    {"ArrowRight", platform::scanRight, false},
    {"End", platform::scanEnd, false},
    {"ArrowDown", platform::scanDown, false},
    {"PageDown", platform::scanPgDn, false},
    {"Insert", platform::scanIns, false},
    {"Delete", platform::scanDel, false},
    {"IntlBackslash", 0x56, false},
    {"NumpadEnter", platform::scanEnter, true},
    {"NumpadDivide", 0x35, true},
    {"NumpadMultiply", 0x37, true},
    {"NumpadSubtract", 0x4A, true},
    {"NumpadAdd", 0x4E, true},
    {"Numpad7", platform::scanHome, true},
    {"Numpad8", platform::scanUp, true},
    {"Numpad9", platform::scanPgUp, true},
    {"Numpad4", platform::scanLeft, true},
    {"Numpad5", 0x4C, true},
    {"Numpad6", platform::scanRight, true},
    {"Numpad1", platform::scanEnd, true},
    {"Numpad2", platform::scanDown, true},
    {"Numpad3", platform::scanPgDn, true},
    {"Numpad0", platform::scanIns, true},
    {"NumpadDecimal", platform::scanDel, true},
}};

const KeyPlace* placeOf(std::string_view code) {
    for (const KeyPlace& place : keyPlaces) {
        if (place.code == code) {
            return &place;
        }
    }
    return nullptr;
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

}  // namespace

std::uint16_t keyWordFor(std::string_view code, std::string_view key, KeyModifiers modifiers) {
    if (typesText(key, modifiers)) {
        return key.size() == 1 ? keyWordForText(key[0]) : 0;
    }
    if (modifiers.meta) {
        return 0;  // the system's shortcuts
    }
    // The browser's key already follows Caps Lock and Num Lock.
    const platform::KeyModifiers pc{
        .shift = modifiers.shift, .ctrl = modifiers.ctrl, .alt = modifiers.alt};
    const KeyPlace* place = placeOf(code);
    if (place == nullptr) {
        place = placeOf(key);
    }
    if (place == nullptr) {
        return 0;
    }
    return place->pad ? platform::padKeyWord(place->pcScan, pc)
                      : platform::mainKeyWord(place->pcScan, pc);
}

bool programKey(std::uint16_t word, KeyModifiers modifiers) {
    const auto scan = static_cast<std::uint8_t>(word >> 8);
    const auto character = static_cast<std::uint8_t>(word & 0xFF);
    if (platform::isPrintable(static_cast<char>(character))) {
        return true;  // typed, also with AltGr
    }
    if (modifiers.ctrl || modifiers.alt || modifiers.meta) {
        return false;
    }
    if (word == platform::keyWord(platform::scanEsc, 27) ||
        word == platform::keyWord(platform::scanEnter, '\r') ||
        word == platform::keyWord(platform::scanBackspace, 8)) {
        return true;
    }
    constexpr std::array<std::uint8_t, 11> extendedKeys = {
        platform::scanF1,   platform::scanHome,  platform::scanUp,  platform::scanPgUp,
        platform::scanLeft, platform::scanRight, platform::scanEnd, platform::scanDown,
        platform::scanPgDn, platform::scanIns,   platform::scanDel};
    return character == 0 &&
           std::find(extendedKeys.begin(), extendedKeys.end(), scan) != extendedKeys.end();
}

std::uint16_t keyWordForText(char character) {
    return platform::typedKeyWord(character);
}

}  // namespace web
