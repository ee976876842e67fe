// Assembling a line straight in the output buffer: room for the longest
// line is reserved once, then the pieces are copied without further checks.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "writers/number_text.h"
#include "writers/output_file.h"

namespace torvex {

// Every line of the frame files fits this with four numbers at their
// longest; numbers are copied in blocks of numberBlock bytes.
constexpr std::size_t numberBlock = 24;
constexpr std::size_t maxElementLine = 160 + 4 * maxFixedChars + 4 * maxIntChars + numberBlock;

struct LineCursor {
    OutputFile& file;
    char* at;

    explicit LineCursor(OutputFile& out) : file(out), at(reserveOutput(out, maxElementLine)) {}
    LineCursor(const LineCursor&) = delete;
    LineCursor& operator=(const LineCursor&) = delete;
    ~LineCursor() { file.used = static_cast<std::size_t>(at - file.buffer.get()); }

    // A text literal: its length is known here, so the copy is a few moves.
    template <std::size_t N>
    void literal(const char (&text)[N]) {
        std::memcpy(at, text, N - 1);
        at += N - 1;
    }

    void text(std::string_view piece) {
        std::memcpy(at, piece.data(), piece.size());
        at += piece.size();
    }

    // Short numbers are copied as one fixed block; the bytes past the
    // number are overwritten by what follows.
    void number(const NumberText& n) {
        if (n.size <= numberBlock) {
            std::memcpy(at, n.chars.data(), numberBlock);
        } else {
            std::memcpy(at, n.chars.data(), n.size);
        }
        at += n.size;
    }
};

}  // namespace torvex
