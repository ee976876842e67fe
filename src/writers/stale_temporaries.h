// The temporary files a killed run left behind.
//
// Every file this program writes is first written under a temporary name
// holding ".tvx<process id>" and ending in ".tmp", and is renamed or
// removed when done; only SIGKILL, which no program can catch, leaves one
// behind.
#pragma once

#include <string_view>

namespace torvex {

// The process id in such a temporary name; 0 for any other name.
int writerOfTemporary(std::string_view name);

// Removes the temporary files in the current folder whose process no
// longer exists.  Files of a running process, and everything else, stay.
void removeStaleTemporaries();

}  // namespace torvex
