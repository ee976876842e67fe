#include "base/allocation.h"

namespace torvex {

std::unique_ptr<TextBuffer> allocTextBuffer() {
    // Starts as the empty text: the line editor reads the text it is lent
    // before it writes, and indeterminate bytes must not be read.
    std::unique_ptr<TextBuffer> buffer(new (std::nothrow) TextBuffer{});
    if (!buffer) {
        fatal("Unable to allocate memory for string buffer");
    }
    return buffer;
}

}  // namespace torvex
