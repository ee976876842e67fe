// Reading keys the way every menu screen and the line editor do.
#pragma once

#include <cstdint>

#include "platform/keyboard.h"

namespace torvex {

// Key codes the menu screens compare against.  Character codes and scan
// codes share one number space; extendedKey tells which one a key was.
constexpr int keyBackspace = 8;
constexpr int keyEnter = 13;
constexpr int keyEsc = 27;
constexpr int keySpace = 32;
constexpr int scanF1 = platform::scanF1;
constexpr int scanHome = platform::scanHome;
constexpr int scanUp = platform::scanUp;
constexpr int scanPgUp = platform::scanPgUp;
constexpr int scanLeft = platform::scanLeft;
constexpr int scanRight = platform::scanRight;
constexpr int scanEnd = platform::scanEnd;
constexpr int scanDown = platform::scanDown;
constexpr int scanPgDn = platform::scanPgDn;
constexpr int scanIns = platform::scanIns;
constexpr int scanDel = platform::scanDel;

// -1 when the last key read was an extended one (character code 0), else 0.
// Set by keyCode(), that is by every key reading of the menu screens and of
// the line editor.
extern std::int16_t extendedKey;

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
