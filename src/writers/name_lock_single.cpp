#include "writers/name_lock.h"

namespace torvex {

// The browser build is one program in a page of its own, alone with its
// in-memory folder: no other run can share it, and no lock file is made.
LockAttempt NameLock::take(std::string_view, std::string_view) {
    fd_ = 0;
    return {};
}

void NameLock::release() {
    fd_ = -1;
}

}  // namespace torvex
