/*
 * Checks how SDL key presses and typed text become PC key words, with the scan code in the high
 * byte and the character in the low byte. keyWordFor turns a key and its modifiers into a word,
 * and keyWordForText does so for a typed character. typesText tells which of the two ways a key
 * press belongs to. A word of 0 means that there is nothing to report.
 */
#include <gtest/gtest.h>

#include "frontends/sdl/keymap.h"

namespace sdl {
namespace {

struct KeyCase {
    SDL_Scancode scancode;
    Uint16 modifiers;
    std::uint16_t word;
};

// Shift and Caps Lock cancel each other on letters, so A with both is 0x1E61, and Caps Lock leaves
// digits alone. Ctrl-C gives the control character 3, while Alt-X has scan code 0x2D and no
// character. On the keypad, 8 is the up arrow 0x4800 until Num Lock adds the digit, 0x4838; minus
// types its character even without Num Lock.
TEST(KeyMap, KeysGiveThePcKeyWords) {
    const KeyCase cases[] = {
        {SDL_SCANCODE_ESCAPE, KMOD_NONE, 0x011B},
        {SDL_SCANCODE_RETURN, KMOD_NONE, 0x1C0D},
        {SDL_SCANCODE_KP_ENTER, KMOD_NONE, 0x1C0D},
        {SDL_SCANCODE_SPACE, KMOD_NONE, 0x3920},
        {SDL_SCANCODE_BACKSPACE, KMOD_NONE, 0x0E08},
        {SDL_SCANCODE_UP, KMOD_NONE, 0x4800},
        {SDL_SCANCODE_LEFT, KMOD_NONE, 0x4B00},
        {SDL_SCANCODE_RIGHT, KMOD_NONE, 0x4D00},
        {SDL_SCANCODE_DOWN, KMOD_NONE, 0x5000},
        {SDL_SCANCODE_PAGEUP, KMOD_NONE, 0x4900},
        {SDL_SCANCODE_PAGEDOWN, KMOD_NONE, 0x5100},
        {SDL_SCANCODE_HOME, KMOD_NONE, 0x4700},
        {SDL_SCANCODE_END, KMOD_NONE, 0x4F00},
        {SDL_SCANCODE_INSERT, KMOD_NONE, 0x5200},
        {SDL_SCANCODE_DELETE, KMOD_NONE, 0x5300},
        {SDL_SCANCODE_F1, KMOD_NONE, 0x3B00},
        {SDL_SCANCODE_F1, KMOD_LSHIFT, 0x3B00},
        {SDL_SCANCODE_A, KMOD_NONE, 0x1E61},
        {SDL_SCANCODE_A, KMOD_LSHIFT, 0x1E41},
        {SDL_SCANCODE_A, KMOD_CAPS, 0x1E41},
        {SDL_SCANCODE_A, KMOD_CAPS | KMOD_RSHIFT, 0x1E61},
        {SDL_SCANCODE_Y, KMOD_NONE, 0x1579},
        {SDL_SCANCODE_N, KMOD_LSHIFT, 0x314E},
        {SDL_SCANCODE_1, KMOD_NONE, 0x0231},
        {SDL_SCANCODE_1, KMOD_CAPS, 0x0231},
        {SDL_SCANCODE_0, KMOD_NONE, 0x0B30},
        {SDL_SCANCODE_PERIOD, KMOD_NONE, 0x342E},
        {SDL_SCANCODE_MINUS, KMOD_NONE, 0x0C2D},
        {SDL_SCANCODE_EQUALS, KMOD_LSHIFT, 0x0D2B},
        {SDL_SCANCODE_SEMICOLON, KMOD_NONE, 0x273B},
        {SDL_SCANCODE_C, KMOD_LCTRL, 0x2E03},
        {SDL_SCANCODE_X, KMOD_LALT, 0x2D00},
        {SDL_SCANCODE_KP_8, KMOD_NONE, 0x4800},
        {SDL_SCANCODE_KP_8, KMOD_NUM, 0x4838},
        {SDL_SCANCODE_KP_PERIOD, KMOD_NUM, 0x532E},
        {SDL_SCANCODE_KP_MINUS, KMOD_NONE, 0x4A2D},
        {SDL_SCANCODE_KP_PLUS, KMOD_NUM, 0x4E2B},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(keyWordFor(c.scancode, c.modifiers), c.word)
            << SDL_GetScancodeName(c.scancode) << " with modifiers " << c.modifiers;
    }
}

// Printable keys are left to the window system's text input, which knows
// the keyboard layout; the rest come as key presses.
TEST(KeyMap, OnlyKeysThatTypeAPrintableCharacterComeAsText) {
    // The two Alt keys differ: the right one is AltGr on many layouts and helps to type
    // characters, so it leaves A as text, while the left one makes X a key press. Num Lock
    // likewise decides whether keypad 8 is text or an arrow.
    const struct {
        SDL_Scancode scancode;
        Uint16 modifiers;
        bool text;
    } cases[] = {
        {SDL_SCANCODE_A, KMOD_NONE, true},       {SDL_SCANCODE_9, KMOD_LSHIFT, true},
        {SDL_SCANCODE_SPACE, KMOD_NONE, true},   {SDL_SCANCODE_KP_8, KMOD_NUM, true},
        {SDL_SCANCODE_A, KMOD_RALT, true},       {SDL_SCANCODE_RETURN, KMOD_NONE, false},
        {SDL_SCANCODE_ESCAPE, KMOD_NONE, false}, {SDL_SCANCODE_BACKSPACE, KMOD_NONE, false},
        {SDL_SCANCODE_KP_8, KMOD_NONE, false},   {SDL_SCANCODE_F1, KMOD_NONE, false},
        {SDL_SCANCODE_C, KMOD_LCTRL, false},     {SDL_SCANCODE_X, KMOD_LALT, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(typesText(c.scancode, c.modifiers), c.text)
            << SDL_GetScancodeName(c.scancode) << " with modifiers " << c.modifiers;
    }
}

// A typed character carries the scan code of the US key that types it, so
// a 'y' typed on any layout is the key word a PC gave for it.
TEST(KeyMap, TypedCharactersGiveThePcKeyWords) {
    // Shifted characters carry the scan code of the digit beneath them on a US keyboard: '(' has
    // the 0x0A of 9 and '*' the 0x09 of 8. Tab and delete are not printable and give 0. So does
    // 0xC3, which in SDL's UTF-8 text begins a character of two bytes, such as an accented letter;
    // its cast is needed because the value does not fit a signed char.
    const struct {
        char character;
        std::uint16_t word;
    } cases[] = {
        {'y', 0x1579},
        {'Z', 0x2C5A},
        {'(', 0x0A28},
        {')', 0x0B29},
        {'+', 0x0D2B},
        {'*', 0x092A},
        {'/', 0x352F},
        {' ', 0x3920},
        {'.', 0x342E},
        {'7', 0x0837},
        {'\x7f', 0},
        {'\t', 0},
        {static_cast<char>(0xC3), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyWordForText(c.character), c.word) << static_cast<int>(c.character);
    }
}

// Shift and Caps Lock change the words of other keys but give none when pressed by themselves.
TEST(KeyMap, KeysThePcDidNotReportGiveNothing) {
    for (const SDL_Scancode scancode :
         {SDL_SCANCODE_F11, SDL_SCANCODE_F12, SDL_SCANCODE_LGUI, SDL_SCANCODE_LSHIFT,
          SDL_SCANCODE_CAPSLOCK, SDL_SCANCODE_MUTE}) {
        EXPECT_EQ(keyWordFor(scancode, KMOD_NONE), 0) << SDL_GetScancodeName(scancode);
    }
}

}  // namespace
}  // namespace sdl
