// Allocations whose failure ends the program through fatal.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <string_view>

#include "base/fatal.h"

namespace torvex {

constexpr std::size_t textBufferSize = 80;
using TextBuffer = std::array<char, textBufferSize>;

// The empty text; failure ends the program through fatal.
std::unique_ptr<TextBuffer> allocTextBuffer();

// count records, left uninitialised; failure ends the program through fatal
// with the message given.
template <typename Record>
std::unique_ptr<Record[]> allocRecords(std::size_t count, std::string_view failure) {
    std::unique_ptr<Record[]> records(new (std::nothrow) Record[count]);
    if (!records) {
        fatal(failure);
    }
    return records;
}

}  // namespace torvex
