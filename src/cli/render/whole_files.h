// Files read and written whole.
#pragma once

#include <string>
#include <string_view>

namespace torvex::cli {

// The bytes of file, or none when it cannot be read.
std::string wholeFile(const std::string& file);

// Writes all of bytes to fd, going on after an interrupted write.  False
// when a write failed (errno tells why; ENOSPC when the disk took nothing).
bool writeAll(int fd, std::string_view bytes);

}  // namespace torvex::cli
