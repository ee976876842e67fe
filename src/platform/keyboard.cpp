#include "platform/keyboard.h"

#include <array>
#include <cstddef>

#include "platform/front_end.h"
#include "platform/poll.h"

namespace platform {
namespace {

// A ring of key words, large enough for a typed-ahead line.  A key that
// arrives when it is full is dropped: the keys already waiting keep their
// order, and the program sees no gap in them.
constexpr std::size_t keyBufferCapacity = 32;

struct KeyBuffer {
    std::array<std::uint16_t, keyBufferCapacity> words{};
    std::size_t head = 0;
    std::size_t count = 0;
};

KeyBuffer keys;

}  // namespace

void feedKeyWord(std::uint16_t word) {
    noteActivity();
    if (keys.count == keyBufferCapacity) {
        return;
    }
    keys.words[(keys.head + keys.count) % keyBufferCapacity] = word;
    ++keys.count;
}

void resetKeyboard() {
    keys = KeyBuffer{};
}

bool kbhit() {
    pollInput();
    return keys.count > 0;
}

std::uint16_t readKeyWord() {
    while (!kbhit()) {
    }
    const std::uint16_t word = keys.words[keys.head];
    keys.head = (keys.head + 1) % keyBufferCapacity;
    --keys.count;
    // Taking a key is the program at work, not waiting: a run of typed-ahead
    // keys read one after another is not an idle spell.
    noteActivity();
    return word;
}

}  // namespace platform
