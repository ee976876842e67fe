/*
 * Turns key words into single signed codes, recording in extendedKey which byte each came from.
 */
#include "ui/keys.h"

#include "platform/keyboard.h"

namespace torvex {

std::int16_t extendedKey = 0;

std::uint16_t readKey() {
    return platform::readKeyWord();
}

int keyCode(std::uint16_t keyWord) {
    const auto character = static_cast<std::int8_t>(keyWord & 0xff);
    const auto scan = static_cast<std::int8_t>(keyWord >> 8);
    if (character != 0) {
        extendedKey = 0;
        return character;
    }
    // 0x4800 has a zero low byte, so 72 is returned.
    extendedKey = -1;
    return scan;
}

int readKeyCode() {
    return keyCode(readKey());
}

}  // namespace torvex
