// Texts for the lines the program reports on standard error: outside text
// (an argument, a settings line, a file name) shown so that nothing in it
// can hide or break the line, and byte counts as a person reads them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace torvex {

// The text with every byte that would not show as itself escaped: control
// bytes as \n, \r, \t or \xNN, bytes that are no part of a UTF-8 character
// as \xNN, and the invisible characters that change or hide what follows
// (the byte-order mark, zero-width and direction marks, line and paragraph
// separators) as the \xNN of their bytes.  Everything else stays as it is.
std::string shownText(std::string_view text);

// What kind of file a stat mode says, for a line that refuses it: "a
// folder", "a FIFO", "a character device", ...
std::string_view fileKind(unsigned mode);

// Bytes as a person reads them: "812 B", "45.3 kB", "1.2 MB", "3.05 GB",
// on to exabytes.
std::string formatBytes(std::uint64_t bytes);

}  // namespace torvex
