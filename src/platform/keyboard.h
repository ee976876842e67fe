// A BIOS-like keyboard buffer of 16-bit key words: the scan code in the high
// byte and the character code in the low byte.  Extended keys (arrows, F1,
// PgUp, ...) carry character code 0.
#pragma once

#include <cstdint>

namespace platform {

// PC scan codes of the keys the program reacts to.
enum ScanCode : std::uint8_t {
    scanEsc = 1,
    scanBackspace = 14,
    scanEnter = 28,
    scanSpace = 57,
    scanF1 = 59,
    scanHome = 71,
    scanUp = 72,
    scanPgUp = 73,
    scanLeft = 75,
    scanRight = 77,
    scanEnd = 79,
    scanDown = 80,
    scanPgDn = 81,
    scanIns = 82,
    scanDel = 83,
};

constexpr std::uint16_t keyWord(std::uint8_t scan, std::uint8_t character) {
    return static_cast<std::uint16_t>(scan << 8 | character);
}

// Non-blocking: is a key waiting?  Delivers pending input first.
bool kbhit();
// Blocking: waits for the next key and removes it from the buffer.
std::uint16_t readKeyWord();

}  // namespace platform
