/*
 * Builds BIOS key words, scan code in the high byte and character in the low one, by searching two
 * constant tables. The main block and the number pad need separate tables because they share scan
 * codes: scanHome, scanEnter and 0x35 stand in both, so the caller has to say which kind of key it
 * has by the function it calls. Typed text goes the other way, from the character back to a
 * main-block scan code. No state is kept between calls, and 0 stands for no key.
 */
#include "platform/pc_keys.h"

#include <array>

#include "platform/keyboard.h"

namespace platform {
namespace {

// A shifted character of 0 beside a nonzero plain one, as for Tab, makes the shifted key send its
// scan code alone.
struct MainKey {
    std::uint8_t scan;
    char plain;  // 0 for an extended key
    char shifted;
};

// In scan code order within each group; where two keys type the same
// character (the backslash of the US and of the ISO keyboard), the first
// is the one that types it.
constexpr std::array<MainKey, 73> mainKeys = {{
    {scanEsc, 27, 27}, {0x02, '1', '!'},      {0x03, '2', '@'},  {0x04, '3', '#'},
    {0x05, '4', '$'},  {0x06, '5', '%'},      {0x07, '6', '^'},  {0x08, '7', '&'},
    {0x09, '8', '*'},  {0x0A, '9', '('},      {0x0B, '0', ')'},  {0x0C, '-', '_'},
    {0x0D, '=', '+'},  {scanBackspace, 8, 8}, {0x0F, 9, 0},      {0x10, 'q', 'Q'},
    {0x11, 'w', 'W'},  {0x12, 'e', 'E'},      {0x13, 'r', 'R'},  {0x14, 't', 'T'},
    {0x15, 'y', 'Y'},  {0x16, 'u', 'U'},      {0x17, 'i', 'I'},  {0x18, 'o', 'O'},
    {0x19, 'p', 'P'},  {0x1A, '[', '{'},      {0x1B, ']', '}'},  {scanEnter, 13, 13},
    {0x1E, 'a', 'A'},  {0x1F, 's', 'S'},      {0x20, 'd', 'D'},  {0x21, 'f', 'F'},
    {0x22, 'g', 'G'},  {0x23, 'h', 'H'},      {0x24, 'j', 'J'},  {0x25, 'k', 'K'},
    {0x26, 'l', 'L'},  {0x27, ';', ':'},      {0x28, '\'', '"'}, {0x29, '`', '~'},
    {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'},      {0x2D, 'x', 'X'},  {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'},  {0x30, 'b', 'B'},      {0x31, 'n', 'N'},  {0x32, 'm', 'M'},
    {0x33, ',', '<'},  {0x34, '.', '>'},      {0x35, '/', '?'},  {scanSpace, ' ', ' '},
    {scanF1, 0, 0},    {0x3C, 0, 0},          {0x3D, 0, 0},      {0x3E, 0, 0},
    {0x3F, 0, 0},      {0x40, 0, 0},          {0x41, 0, 0},      {0x42, 0, 0},
    {0x43, 0, 0},      {0x44, 0, 0},          {scanHome, 0, 0},  {scanUp, 0, 0},
    {scanPgUp, 0, 0},  {scanLeft, 0, 0},      {scanRight, 0, 0}, {scanEnd, 0, 0},
    {scanDown, 0, 0},  {scanPgDn, 0, 0},      {scanIns, 0, 0},   {scanDel, 0, 0},
    {0x56, '\\', '|'},  // the ISO keyboard's key beside the left Shift
}};

struct PadKey {
    std::uint8_t scan;
    char character;
    bool numLockOnly;  // a digit or the point, else the grey key
};

constexpr std::array<PadKey, 16> padKeys = {{
    {scanHome, '7', true},
    {scanUp, '8', true},
    {scanPgUp, '9', true},
    {scanLeft, '4', true},
    {0x4C, '5', true},
    {scanRight, '6', true},
    {scanEnd, '1', true},
    {scanDown, '2', true},
    {scanPgDn, '3', true},
    {scanIns, '0', true},
    {scanDel, '.', true},
    {0x35, '/', false},
    {0x37, '*', false},
    {0x4A, '-', false},
    {0x4E, '+', false},
    {scanEnter, 13, false},
}};

// Lower case is enough, since it is asked about a key's plain character.
constexpr bool isLetter(char c) {
    return c >= 'a' && c <= 'z';
}

constexpr std::uint16_t wordOf(std::uint8_t scan, char character) {
    return keyWord(scan, static_cast<std::uint8_t>(character));
}

}  // namespace

std::uint16_t mainKeyWord(std::uint8_t scan, KeyModifiers modifiers) {
    for (const MainKey& key : mainKeys) {
        if (key.scan != scan) {
            continue;
        }
        // Caps Lock reverses Shift for letters only: with it on, the A key gives 'A' and with
        // Shift 'a', while the 1 key still gives '1'.
        const bool upper =
            isLetter(key.plain) && modifiers.capsLock ? !modifiers.shift : modifiers.shift;
        char character = upper ? key.shifted : key.plain;
        // Alt is tested before Ctrl and wins when both are down.
        if (modifiers.alt) {
            character = 0;  // Alt with a key gives its scan code alone
        } else if (modifiers.ctrl && isLetter(key.plain)) {
            // Keeps the low five bits: 'c' is 0x63, so Ctrl+C gives 3 and the key word 0x2E03.
            character = static_cast<char>(key.plain & 0x1F);
        }
        return wordOf(key.scan, character);
    }
    return 0;
}

std::uint16_t padKeyWord(std::uint8_t scan, KeyModifiers modifiers) {
    for (const PadKey& key : padKeys) {
        if (key.scan != scan) {
            continue;
        }
        if (key.numLockOnly) {
            // Shift cancels Num Lock: scanHome gives 0x4737 with Num Lock alone, and 0x4700 with
            // Shift as well.
            const bool digit = modifiers.numLock && !modifiers.shift;
            return wordOf(key.scan, digit ? key.character : 0);
        }
        return wordOf(key.scan, modifiers.alt ? 0 : key.character);
    }
    return 0;
}

std::uint8_t scanCodeTyping(char character) {
    // Shifted Tab and the extended keys hold 0 in the table, so a search for 0 would stop at Tab.
    if (character == 0) {
        return 0;
    }
    for (const MainKey& key : mainKeys) {
        if (key.plain == character || key.shifted == character) {
            return key.scan;
        }
    }
    return 0;
}

std::uint16_t typedKeyWord(char character) {
    // The test keeps out Enter, Tab, Backspace and Esc, which scanCodeTyping would find.
    const std::uint8_t scan = isPrintable(character) ? scanCodeTyping(character) : 0;
    return scan == 0 ? 0 : wordOf(scan, character);
}

}  // namespace platform
