#include "frontends/headless/keys.h"

#include <array>
#include <string_view>

#include "platform/keyboard.h"

namespace headless {
namespace {

using platform::keyWord;

struct KeyRow {
    std::uint8_t firstScan;
    std::string_view plain;
    std::string_view shifted;
};

// Rows of the US keyboard whose keys have consecutive scan codes.
constexpr std::array<KeyRow, 9> keyRows = {{
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\", "|"},
    {0x2C, "zxcvbnm,./", "ZXCVBNM<>?"},
    {0x39, " ", " "},
    {0x1C, "\r", "\n"},
    {0x0E, "\b", "\b"},
    {0x0F, "\t", "\t"},
}};

constexpr std::uint8_t scanCodeOf(char character) {
    for (const KeyRow& row : keyRows) {
        for (std::size_t i = 0; i < row.plain.size(); ++i) {
            if (row.plain[i] == character || row.shifted[i] == character) {
                return static_cast<std::uint8_t>(row.firstScan + i);
            }
        }
    }
    return character == '\x1b' ? platform::scanEsc : 0;
}

static_assert(scanCodeOf('a') == 0x1E && scanCodeOf('Z') == 0x2C && scanCodeOf('.') == 0x34);

}  // namespace

std::uint16_t keyWordFor(Key key) {
    switch (key) {
        case Key::esc:
            return keyWord(platform::scanEsc, 27);
        case Key::enter:
            return keyWord(platform::scanEnter, 13);
        case Key::space:
            return keyWord(platform::scanSpace, ' ');
        case Key::backspace:
            return keyWord(platform::scanBackspace, 8);
        case Key::up:
            return keyWord(platform::scanUp, 0);
        case Key::down:
            return keyWord(platform::scanDown, 0);
        case Key::left:
            return keyWord(platform::scanLeft, 0);
        case Key::right:
            return keyWord(platform::scanRight, 0);
        case Key::pgUp:
            return keyWord(platform::scanPgUp, 0);
        case Key::pgDn:
            return keyWord(platform::scanPgDn, 0);
        case Key::home:
            return keyWord(platform::scanHome, 0);
        case Key::end:
            return keyWord(platform::scanEnd, 0);
        case Key::ins:
            return keyWord(platform::scanIns, 0);
        case Key::del:
            return keyWord(platform::scanDel, 0);
        case Key::f1:
            return keyWord(platform::scanF1, 0);
    }
    return 0;
}

std::uint16_t keyWordFor(char character) {
    // Enter types a carriage return, whichever line end the test wrote.
    if (character == '\n') {
        character = '\r';
    }
    return keyWord(scanCodeOf(character), static_cast<std::uint8_t>(character));
}

}  // namespace headless
