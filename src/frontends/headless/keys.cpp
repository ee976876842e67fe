/*
 * Builds a key word for a named key or a character by joining a scan code and a character code
 * through platform::keyWord(). Keys that type nothing, such as the arrows, carry 0 as their
 * character and differ only in the scan code.
 */
#include "frontends/headless/keys.h"

#include "platform/keyboard.h"
#include "platform/pc_keys.h"

namespace headless {

using platform::keyWord;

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
    // Reached only for a value that is none of the enumerators.
    return 0;
}

std::uint16_t keyWordFor(char character) {
    // Enter types a carriage return, whichever line end the test wrote.
    if (character == '\n') {
        character = '\r';
    }
    // Where char is signed, the byte 0xE9 is -23 and would widen with its upper bits set; the cast
    // makes it 233.
    return keyWord(platform::scanCodeTyping(character), static_cast<std::uint8_t>(character));
}

}  // namespace headless
