/*
 * Checks both forms of keyWordFor, one taking a named key and one a character, against tables of
 * BIOS key words. A word holds the scan code in its high byte and the character in its low byte,
 * so 'a' is 0x1E61.
 */
#include <gtest/gtest.h>

#include "frontends/headless/keys.h"

namespace headless {
namespace {

struct KeyCase {
    Key key;
    std::uint16_t word;
};

// Keys that type no character, such as the arrows and F1, have a low byte of 0.
TEST(HeadlessKeys, NamedKeysGiveTheirBiosKeyWords) {
    const KeyCase cases[] = {
        {Key::esc, 0x011B},  {Key::enter, 0x1C0D}, {Key::space, 0x3920}, {Key::backspace, 0x0E08},
        {Key::up, 0x4800},   {Key::down, 0x5000},  {Key::left, 0x4B00},  {Key::right, 0x4D00},
        {Key::pgUp, 0x4900}, {Key::pgDn, 0x5100},  {Key::home, 0x4700},  {Key::end, 0x4F00},
        {Key::ins, 0x5200},  {Key::del, 0x5300},   {Key::f1, 0x3B00},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(keyWordFor(c.key), c.word) << static_cast<int>(c.key);
    }
}

struct CharacterCase {
    char character;
    std::uint16_t word;
};

// Shift changes the low byte alone: 'a' and 'A' share scan code 0x1E. Carriage return and line
// feed both give Enter's word.
TEST(HeadlessKeys, CharactersGiveTheirUsKeyboardScanCodes) {
    const CharacterCase cases[] = {
        {'a', 0x1E61},  {'A', 0x1E41},  {'q', 0x1071},    {'m', 0x326D}, {'Y', 0x1559},
        {'n', 0x316E},  {'0', 0x0B30},  {'1', 0x0231},    {'9', 0x0A39}, {'.', 0x342E},
        {'-', 0x0C2D},  {'+', 0x0D2B},  {';', 0x273B},    {' ', 0x3920}, {'\r', 0x1C0D},
        {'\n', 0x1C0D}, {'\b', 0x0E08}, {'\x1b', 0x011B},
    };
    for (const CharacterCase& c : cases) {
        EXPECT_EQ(keyWordFor(c.character), c.word) << "character " << int{c.character};
    }
}

}  // namespace
}  // namespace headless
