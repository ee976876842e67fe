/*
 * Copies a screen rectangle into a heap block owned by the returned SaveUnder, and later puts it
 * back or fills the same block anew. saveWindow has to come first, since the other two allocate
 * nothing.
 */
#include "ui/save_under.h"

#include <new>

#include "base/fatal.h"
#include "platform/graphics.h"

namespace torvex {

SaveUnder saveWindow(int left, int top, int right, int bottom) {
    SaveUnder save;
    save.size = platform::imagesize(left, top, right, bottom);
    // The nothrow form yields null instead of throwing, so the check below can end the program
    // with its own message.
    save.block.reset(new (std::nothrow) std::uint8_t[save.size]);
    if (!save.block) {
        fatal("Unable to allocate memory for window buffer");
    }
    platform::getimage(left, top, right, bottom, save.bytes());
    return save;
}

void refreshWindow(SaveUnder& save, int left, int top, int right, int bottom) {
    platform::getimage(left, top, right, bottom, save.bytes());
}

void restoreWindow(const SaveUnder& save, int left, int top) {
    platform::putimage(left, top, save.bytes(), platform::copyPut);
}

}  // namespace torvex
