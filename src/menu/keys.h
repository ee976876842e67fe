// Reading keys the way every menu screen and the line editor do.
#pragma once

#include <cstdint>

namespace torvex {

// Key codes the menu screens compare against.  Character codes and scan
// codes share one number space; extendedKey tells which one a key was.
constexpr int keyBackspace = 8;
constexpr int keyEnter = 13;
constexpr int keyEsc = 27;
constexpr int keySpace = 32;
constexpr int scanF1 = 59;
constexpr int scanHome = 71;
constexpr int scanUp = 72;
constexpr int scanPgUp = 73;
constexpr int scanLeft = 75;
constexpr int scanRight = 77;
constexpr int scanEnd = 79;
constexpr int scanDown = 80;
constexpr int scanPgDn = 81;
constexpr int scanIns = 82;
constexpr int scanDel = 83;

// The next key word, scan code in the high byte and character code in the
// low byte.  It waits for a key: call it only after platform::kbhit()
// reported one.
std::uint16_t readKey();

// The key a key word stands for: its character code, or its scan code when
// the character code is 0.  Sets extendedKey to 0 or -1 accordingly.  Both
// bytes are taken as signed 8-bit values, so codes from 128 come out
// negative.
int keyCode(std::uint16_t keyWord);

// keyCode(readKey()).
int readKeyCode();

}  // namespace torvex
